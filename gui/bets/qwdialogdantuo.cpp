/*
 * Wraps three spin boxes, each with its own fixed range, which presetValues fills and the getters
 * read back one by one.
 */
#include "gui/bets/qwdialogdantuo.h"
#include "ui_qwdialogdantuo.h"

QWDialogDantuo::QWDialogDantuo(QWidget *parent) : QDialog(parent), ui(new Ui::QWDialogDantuo)
{
    ui->setupUi(this);
    ui->spinBoxGame->setRange(1, 10);
    ui->spinBoxDanCount->setRange(1, 9);
    ui->spinBoxTuoCount->setRange(2, 80);
}

QWDialogDantuo::~QWDialogDantuo()
{
    delete ui;
}

void QWDialogDantuo::presetValues(int game, int dan, int tuo)
{
    // The spin boxes clamp what is out of range: a `game` of 0 becomes 1, a `dan` of 12 becomes 9.
    ui->spinBoxGame->setValue(game);
    ui->spinBoxDanCount->setValue(dan);
    ui->spinBoxTuoCount->setValue(tuo);
}

int QWDialogDantuo::gameCount() const
{
    return ui->spinBoxGame->value();
}

int QWDialogDantuo::danCount() const
{
    return ui->spinBoxDanCount->value();
}

int QWDialogDantuo::tuoCount() const
{
    return ui->spinBoxTuoCount->value();
}
