#include "gui/bets/qwdialogfushi.h"
#include "ui_qwdialogfushi.h"

#include <QGroupBox>
#include <QLayout>

QWDialogFushi::QWDialogFushi(QWidget *parent) : QDialog(parent), ui(new Ui::QWDialogFushi)
{
    ui->setupUi(this);
    ui->spinBoxGameCount->setRange(1, 10);
    ui->spinBoxBaoCount->setRange(2, 80);

    // The style reserves more room past a group box title than it draws; asking only for the
    // title and the fields keeps the dialog at its drawn width.
    QGroupBox *box = ui->groupBox;
    const int titleWidth =
        box->fontMetrics().horizontalAdvance(box->title() + QStringLiteral("  "));
    box->setMinimumWidth(qMax(titleWidth, box->layout()->totalMinimumSize().width()));
}

QWDialogFushi::~QWDialogFushi()
{
    delete ui;
}

void QWDialogFushi::presetValues(int playType)
{
    ui->spinBoxGameCount->setValue(playType);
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
