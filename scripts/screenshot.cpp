// Shows the real main window with the prize-rule table and saves a picture of it.
#include "fonts.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: lorvik-screenshot OUTPUT.png");
        return 2;
    }
    installFontSubstitutions();
    MainWindow window;
    window.resize(1420, 520);
    window.show();
    window.findChild<QAction *>(QStringLiteral("actTab_PrizeRuler"))->trigger();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
