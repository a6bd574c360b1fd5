// Shows the real main window with the prize-rule table and saves a picture of it.
#include "fonts.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QTableWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: lorvik-screenshot OUTPUT.png");
        return 2;
    }
    installFontSubstitutions();
    MainWindow window;
    window.resize(1400, 590);
    window.show();
    window.findChild<QAction *>(QStringLiteral("actTab_PrizeRuler"))->trigger();
    // Show the hover read-out of 选五中5 in the status bar as well.
    emit window.findChild<QTableWidget *>(QStringLiteral("tableWidget"))->cellEntered(8, 12);
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
