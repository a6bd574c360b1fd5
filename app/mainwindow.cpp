#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "tablecopy.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("MarvessaLorvikZenvaro"));
    setWindowIcon(QIcon(QStringLiteral(":/images/images/lorvikm.bmp")));
    setCentralWidget(ui->tableWidget);

    // Object names let tests and style sheets find the labels.
    statusLabel1 = new QLabel(QString(), this);
    statusLabel1->setObjectName(QStringLiteral("statusLabel1"));
    statusLabel1->setMinimumWidth(180);
    statusLabel1->setAlignment(Qt::AlignHCenter);
    statusLabel2 = new QLabel(QString(), this);
    statusLabel2->setObjectName(QStringLiteral("statusLabel2"));
    statusLabel2->setMinimumWidth(200);
    statusLabel3 = new QLabel(QString(), this);
    statusLabel3->setObjectName(QStringLiteral("statusLabel3"));
    statusLabel3->setMinimumWidth(400);
    for (QLabel *label : {statusLabel1, statusLabel2, statusLabel3})
        ui->statusBar->addWidget(label);
    installCopyActions();
}

// Ctrl+C copies the selected cells, or the whole table, and the table's context menu copies the
// whole table, as tab-separated text a spreadsheet takes.
void MainWindow::installCopyActions()
{
    auto *copy = new QAction(QStringLiteral("复制"), this);
    copy->setObjectName(QStringLiteral("actEdit_Copy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(selectionText(ui->tableWidget)); });
    addAction(copy);

    auto *copyTable = new QAction(QStringLiteral("复制表格"), this);
    copyTable->setObjectName(QStringLiteral("actEdit_CopyTable"));
    connect(copyTable, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(tableText(ui->tableWidget)); });
    ui->tableWidget->addAction(copyTable);
    ui->tableWidget->setContextMenuPolicy(Qt::ActionsContextMenu);
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const auto answer =
        QMessageBox::question(this, QStringLiteral("确认"), QStringLiteral("确定要退出本程序吗？"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        event->accept();
    else
        event->ignore();
}

void MainWindow::largeNumberSlot(int row, int column)
{
    statusLabel3->clear();
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    if (!item)
        return;
    const QString text = item->text();
    if (text.toDouble() > 1000000)
        statusLabel3->setText(QStringLiteral("超百万数值: ") + text);
}

void MainWindow::resetResultTable(LabelReset labels, MouseTracking tracking)
{
    statusLabel1->clear();
    statusLabel2->clear();
    statusLabel2->setToolTip(QString());
    if (labels == LabelReset::ClearThird)
        statusLabel3->clear();

    QTableWidget *table = ui->tableWidget;
    table->clear();
    table->clearSpans();
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->setMouseTracking(tracking == MouseTracking::On);
}

// The bet views' reset: all three labels cleared, no mouse tracking, and clicks reported to
// largeNumberSlot. A connection made once stays; making it unique keeps one click from running
// the slot once per build.
void MainWindow::resetBetTable()
{
    resetResultTable(LabelReset::ClearThird, MouseTracking::Off);
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &MainWindow::largeNumberSlot,
            Qt::UniqueConnection);
}

void MainWindow::showInformation(const QString &text)
{
    QMessageBox::information(this, QStringLiteral("提示"), text);
}

void MainWindow::warnIfOverLimit(qint64 cost)
{
    if (cost > lorvik::kBetLimit)
        showInformation(QStringLiteral("本方案投注额超过了限额"));
}

void MainWindow::showBetSummary(const QVector<lorvik::Outcome> &outcomes, qint64 cost,
                                int headerRow, int headerColumn)
{
    const QString tip = chancetext::summary(lorvik::summarize(outcomes, cost));
    statusLabel2->setToolTip(tip);
    ui->tableWidget->item(headerRow, headerColumn)->setToolTip(tip);
}

QString MainWindow::itemText(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    return item ? item->text() : QString();
}
