#include "fonts.h"
#include "mainwindow.h"
#include "translations.h"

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
