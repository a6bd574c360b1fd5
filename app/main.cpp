/*
 * Sets up fonts and translation before building the window, then runs the event loop.
 */
#include "app/mainwindow.h"
#include "app/translations.h"
#include "gui/common/fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    installToolkitTranslation(&app);
    MainWindow window;
    window.show();
    return app.exec();
}
