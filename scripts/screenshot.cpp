// Shows the real main window and saves a picture of it: the prize-rule table (the default), or
// with "dantuo-scheme" the largest 胆拖糖葫芦 table, 80 numbers with one banker, asked for
// through its dialog as a user would.
#include "fonts.h"
#include "mainwindow.h"
#include "translations.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace
{

// Fills the dialog that the action opens and presses 确定.
void answerSchemeDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(10, answerSchemeDialog);
        return;
    }
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxCount"))->setValue(80);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxDanCount"))->setValue(1);
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: lorvik-screenshot OUTPUT.png [dantuo-scheme]");
        return 2;
    }
    installFontSubstitutions();
    installToolkitTranslation(&app);
    MainWindow window;
    window.resize(1400, 590);
    window.show();
    if (argc > 2 && qstrcmp(argv[2], "dantuo-scheme") == 0) {
        window.resize(1400, 760);
        QTimer::singleShot(0, answerSchemeDialog);
        window.findChild<QAction *>(QStringLiteral("actTab_DanTuo"))->trigger();
    } else {
        window.findChild<QAction *>(QStringLiteral("actTab_PrizeRuler"))->trigger();
        // Show the hover read-out of 选五中5 in the status bar as well.
        emit window.findChild<QTableWidget *>(QStringLiteral("tableWidget"))->cellEntered(8, 12);
    }
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
