#ifndef LORVIK_FILEDIALOGS_H
#define LORVIK_FILEDIALOGS_H

#include <QString>

class QWidget;

// The program's own file dialogs (the same on every desktop), opened in the folder last used;
// the folder of every answer is kept between runs.
namespace filedialogs
{

// A file to open, or an empty text when the player cancelled.
QString askOpenPath(QWidget *parent, const QString &caption, const QString &filter);
// A file to write, suggested as `name` in the last folder; a name typed without a suffix gets
// `suffix`, so that the open dialogs list the file again. Empty when the player cancelled.
QString askSavePath(QWidget *parent, const QString &caption, const QString &filter,
                    const QString &name, const QString &suffix);

// The folder last used, or the documents folder before any.
QString lastFolder();

}  // namespace filedialogs

#endif
