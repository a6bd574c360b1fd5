/*
 * Wraps a spin box limited to 2 to 80; the count can be set beforehand and read back afterwards.
 */
#include "gui/bets/qwdialogallfushi.h"
#include "ui_qwdialogallfushi.h"

QWDialogAllFushi::QWDialogAllFushi(QWidget *parent) : QDialog(parent), ui(new Ui::QWDialogAllFushi)
{
    ui->setupUi(this);
    ui->spinBoxCount->setRange(2, 80);
}

QWDialogAllFushi::~QWDialogAllFushi()
{
    delete ui;
}

int QWDialogAllFushi::numberCount() const
{
    return ui->spinBoxCount->value();
}

void QWDialogAllFushi::setNumberCount(int count)
{
    // Clamped to the range: 1 becomes 2.
    ui->spinBoxCount->setValue(count);
}
