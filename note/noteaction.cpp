// The note action: opens the explanation window; nothing else changes.
#include "mainwindow.h"
#include "qwdialognote.h"

void MainWindow::on_actNote_triggered()
{
    auto *dialog = new QWDialogNote(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->exec();
    delete dialog;
}
