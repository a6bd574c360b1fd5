/*
 * Asks for a game count and a bao count in a dialog whose spin boxes hold the values until they
 * are read back.
 */
#include "qwdialogfushi.h"
#include "ui_qwdialogfushi.h"

QWDialogFushi::QWDialogFushi(QWidget *parent) : QDialog(parent), ui(new Ui::QWDialogFushi)
{
    ui->setupUi(this);
    ui->spinBoxGameCount->setRange(1, 10);
    ui->spinBoxBaoCount->setRange(2, 80);
}

QWDialogFushi::~QWDialogFushi()
{
    delete ui;
}

void QWDialogFushi::presetValues(int playType)
{
    ui->spinBoxGameCount->setValue(playType);
    // Play type 5 presets 6; the cap is the spin box's own maximum.
    ui->spinBoxBaoCount->setValue(qMin(playType + 1, 80));
}

int QWDialogFushi::gameCount() const
{
    return ui->spinBoxGameCount->value();
}

int QWDialogFushi::baoCount() const
{
    return ui->spinBoxBaoCount->value();
}
