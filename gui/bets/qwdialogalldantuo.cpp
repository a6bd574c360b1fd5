/*
 * Wraps two spin boxes whose ranges are set once in the constructor, before presets are written or
 * values read.
 */
#include "gui/bets/qwdialogalldantuo.h"
#include "ui_qwdialogalldantuo.h"

QWDialogAllDantuo::QWDialogAllDantuo(QWidget *parent)
    : QDialog(parent), ui(new Ui::QWDialogAllDantuo)
{
    ui->setupUi(this);
    ui->spinBoxCount->setRange(2, 80);
    ui->spinBoxDanCount->setRange(1, 9);
}

QWDialogAllDantuo::~QWDialogAllDantuo()
{
    // Frees only the struct of pointers; the widgets are children of the dialog.
    delete ui;
}

void QWDialogAllDantuo::presetValues(int total, int dan)
{
    // Values outside a range are clamped: a total of 100 becomes 80.
    ui->spinBoxCount->setValue(total);
    ui->spinBoxDanCount->setValue(dan);
}

int QWDialogAllDantuo::numberCount() const
{
    return ui->spinBoxCount->value();
}

int QWDialogAllDantuo::danCount() const
{
    return ui->spinBoxDanCount->value();
}
