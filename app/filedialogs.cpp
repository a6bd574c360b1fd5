/*
 * Asks for files to open or save and remembers the folder of each accepted answer in the program's
 * settings. Both dialogs start in lastFolder and finish in answer, which stores the new folder for
 * the next one.
 */
#include "app/filedialogs.h"

#include "app/programsettings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace filedialogs
{

namespace
{

const QString kFolderKey = QStringLiteral("files/lastFolder");

// An empty text stands for a cancelled dialog, and only an accepted path changes the stored
// folder.
QString answer(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    ProgramSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    return path;
}

}  // namespace

QString lastFolder()
{
    const QString kept = ProgramSettings().value(kFolderKey).toString();
    // A stored folder may have been deleted or be on a drive no longer there; the documents folder
    // then takes its place.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString askOpenPath(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog dialog(parent, caption, lastFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return answer(dialog);
}

QString askSavePath(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &name, const QString &suffix)
{
    QFileDialog dialog(parent, caption, lastFolder(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(name + QLatin1Char('.') + suffix);
    return answer(dialog);
}

}  // namespace filedialogs
