#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/filedialogs.h"
#include "app/files/keptwheels.h"
#include "app/files/planfiles.h"
#include "app/programsettings.h"
#include "app/taskrunner.h"
#include "core/analysis/analysis.h"
#include "core/bets/bet.h"
#include "core/files/ticketlist.h"
#include "core/threads/workers.h"
#include "gui/analysis/analysisview.h"
#include "gui/analysis/chartpanel.h"
#include "gui/bets/dantuoschemeview.h"
#include "gui/bets/dantuoview.h"
#include "gui/bets/fushischemeview.h"
#include "gui/bets/fushiview.h"
#include "gui/bets/qwdialogalldantuo.h"
#include "gui/bets/qwdialogallfushi.h"
#include "gui/bets/qwdialogdantuo.h"
#include "gui/bets/qwdialogfushi.h"
#include "gui/common/chancetext.h"
#include "gui/common/fault.h"
#include "gui/common/images.h"
#include "gui/common/tablecells.h"
#include "gui/common/tablecopy.h"
#include "gui/help/helpdialog.h"
#include "gui/note/qwdialognote.h"
#include "gui/rules/prizeruleview.h"
#include "gui/slip/slippanel.h"
#include "gui/slip/slipviews.h"
#include "gui/wheel/wheelview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    registerImages();
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("MarvessaLorvikZenvaro"));
    setWindowIcon(imageIcon(QStringLiteral("lorvikm")));
    setCentralWidget(ui->tableWidget);
    const std::pair<QAction *, const char *> actionImages[] = {{ui->actTab_PrizeRuler, "230"},
                                                               {ui->actTab_GetGameNumber, "83"},
                                                               {ui->actTab_DanTuoSearch, "82"},
                                                               {ui->actTab_FushiAll, "84"},
                                                               {ui->actTab_DanTuo, "85"},
                                                               {ui->actTab_Slip, "slip"},
                                                               {ui->actNote, "81"},
                                                               {ui->actFile_Quit, "132"}};
    for (const auto &[action, image] : actionImages)
        action->setIcon(imageIcon(QString::fromLatin1(image)));

    // Object names let tests and style sheets find the labels.
    statusLabel1 = new QLabel(QString(), this);
    statusLabel1->setObjectName(QStringLiteral("statusLabel1"));
    statusLabel1->setAlignment(Qt::AlignHCenter);
    statusLabel2 = new QLabel(QString(), this);
    statusLabel2->setObjectName(QStringLiteral("statusLabel2"));
    statusLabel3 = new QLabel(QString(), this);
    statusLabel3->setObjectName(QStringLiteral("statusLabel3"));
    setStatusWidths(1.0);
    for (QLabel *label : {statusLabel1, statusLabel2, statusLabel3})
        ui->statusBar->addWidget(label);
    ui->statusBar->setSizeGripEnabled(false);  // its room goes to the labels on a small screen
    installCopyActions();
    createSlip();
    createMenus();
    tasks = new TaskRunner(this);
    // One task at a time: the slip, whose buttons start tasks and change the plan, waits.
    connect(tasks, &TaskRunner::busyChanged, slip, [this](bool busy) {
        slip->setEnabled(!busy);
        for (QAction *action : qAsConst(slipActions))
            action->setEnabled(!busy);
    });
    restoreSettings();
}

MainWindow::~MainWindow()
{
    tasks->disconnect(this);
    tasks->cancelAndWait();
    delete ui;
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

void MainWindow::closeEvent(QCloseEvent *event)
{
    const auto answer =
        QMessageBox::question(this, QStringLiteral("确认"), QStringLiteral("确定要退出本程序吗？"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    tasks->cancelAndWait();  // long loops stop within a moment, so quitting is quick
    saveSettings();
    event->accept();
}

namespace
{

const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kDocksKey = QStringLiteral("window/docks");
const QString kPlayTypeKey = QStringLiteral("slip/playType");
const QString kBetKindKey = QStringLiteral("slip/betKind");

}  // namespace

// The window as it was left: its place, the docks, the play type and kind of bet. The first run
// opens with the slip beside the table, sized to the screen.
void MainWindow::restoreSettings()
{
    const ProgramSettings settings;
    slip->choose(settings.value(kPlayTypeKey, slip->playType()).toInt(),
                 settings.value(kBetKindKey, slip->betKind()).toInt());
    const bool placed = restoreGeometry(settings.value(kGeometryKey).toByteArray());
    if (!restoreState(settings.value(kDocksKey).toByteArray()))
        slipDock->show();
    chartDock->hide();  // charts come back with the next analysis
    if (!placed)
        resize(screenRoom().size() * 9 / 10);
    keepOnScreen();
}

void MainWindow::saveSettings() const
{
    ProgramSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDocksKey, saveState());
    settings.setValue(kPlayTypeKey, slip->playType());
    settings.setValue(kBetKindKey, slip->betKind());
}

QRect MainWindow::screenRoom() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : QRect(0, 0, 1024, 600);
}

namespace
{

const int kStatusWidths[] = {180, 200, 400};

}  // namespace

void MainWindow::setStatusWidths(double share)
{
    QLabel *const labels[] = {statusLabel1, statusLabel2, statusLabel3};
    for (int i = 0; i < 3; ++i)
        labels[i]->setMinimumWidth(int(kStatusWidths[i] * share));
}

// The status labels keep their widths where the screen has room for them beside the frame, and
// share what there is on a narrower one (a large scale factor on a small screen).
void MainWindow::fitStatusWidths(int roomWidth)
{
    const int frame = frameGeometry().width() - geometry().width();
    const int labels =
        statusLabel1->minimumWidth() + statusLabel2->minimumWidth() + statusLabel3->minimumWidth();
    const int others = ui->statusBar->minimumSizeHint().width() - labels;
    const int full = kStatusWidths[0] + kStatusWidths[1] + kStatusWidths[2];
    setStatusWidths(qBound(0.0, double(roomWidth - frame - others) / full, 1.0));
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    keepOnScreen();
}

// Back within the screen's available room, smaller if need be; the docks and the central
// table scroll, so nothing in them asks for more.
void MainWindow::keepOnScreen()
{
    const QRect room = screenRoom();
    if (isVisible())
        fitStatusWidths(room.width());
    if (isMaximized() || isFullScreen())
        return;
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    const QRect inner = room.marginsRemoved(frame);
    QRect fitted = geometry();
    fitted.setSize(fitted.size().boundedTo(inner.size()));
    fitted.moveLeft(qBound(inner.left(), fitted.left(), inner.right() - fitted.width() + 1));
    fitted.moveTop(qBound(inner.top(), fitted.top(), inner.bottom() - fitted.height() + 1));
    if (fitted != geometry())
        setGeometry(fitted);
}

// The menus hold every action: the tool bar's, and the slip's buttons, each with the key that
// reaches it. The slip's keys take Shift or a function key, so that none is a key a text field
// keeps for itself (Ctrl+A, Ctrl+D, Ctrl+H).
void MainWindow::createMenus()
{
    const auto slipAction = [this](const char *name, const QString &text, const char *button,
                                   const QKeySequence &keys = QKeySequence()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        auto *target = slip->findChild<QPushButton *>(QLatin1String(button));
        connect(action, &QAction::triggered, this, [this, target] {
            if (!slipDock->isVisible())
                on_actTab_Slip_triggered();
            target->click();
        });
        slipActions.append(action);
        return action;
    };
    ui->actFile_Quit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Q));
    QMenu *file = ui->menuBar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(slipAction("actFile_Open", QStringLiteral("打开方案…"), "btnOpen",
                               QKeySequence(Qt::CTRL + Qt::Key_O)));
    file->addAction(slipAction("actFile_Save", QStringLiteral("保存方案…"), "btnSave",
                               QKeySequence(Qt::CTRL + Qt::Key_S)));
    file->addAction(slipAction("actFile_Export", QStringLiteral("导出单式票…"), "btnExport",
                               QKeySequence(Qt::CTRL + Qt::Key_E)));
    file->addSeparator();
    file->addAction(ui->actFile_Quit);

    QMenu *tables = ui->menuBar->addMenu(QStringLiteral("查询(&Q)"));
    tables->addActions({ui->actTab_PrizeRuler, ui->actTab_GetGameNumber, ui->actTab_DanTuoSearch,
                        ui->actTab_FushiAll, ui->actTab_DanTuo});

    QMenu *picking = ui->menuBar->addMenu(QStringLiteral("选号(&S)"));
    ui->actTab_Slip->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_L));
    picking->addAction(ui->actTab_Slip);
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Random", QStringLiteral("机选"), "btnRandom",
                                  QKeySequence(Qt::CTRL + Qt::Key_R)));
    picking->addAction(slipAction("actSlip_Clear", QStringLiteral("清空"), "btnClear"));
    picking->addAction(slipAction("actSlip_Tickets", QStringLiteral("拆分"), "btnTickets",
                                  QKeySequence(Qt::CTRL + Qt::Key_T)));
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Check", QStringLiteral("对奖"), "btnCheck",
                                  QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_D)));
    picking->addAction(
        slipAction("actSlip_RandomDraw", QStringLiteral("模拟开奖"), "btnRandomDraw"));
    picking->addAction(slipAction("actSlip_History", QStringLiteral("历史对奖…"), "btnHistory",
                                  QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_H)));
    picking->addAction(
        slipAction("actSlip_PasteHistory", QStringLiteral("粘贴开奖对奖"), "btnPasteHistory"));
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Analyze", QStringLiteral("分析"), "btnAnalyze",
                                  QKeySequence(Qt::Key_F5)));
    picking->addAction(
        slipAction("actSlip_BuildWheel", QStringLiteral("生成缩水"), "btnBuildWheel"));
    picking->addAction(
        slipAction("actSlip_ImproveWheel", QStringLiteral("继续优化"), "btnImproveWheel"));

    QMenu *help = ui->menuBar->addMenu(QStringLiteral("帮助(&H)"));
    auto *guide = new QAction(QStringLiteral("使用帮助"), this);
    guide->setObjectName(QStringLiteral("actHelp"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, &MainWindow::showHelp);
    help->addAction(guide);
    help->addAction(ui->actNote);
}

void MainWindow::resetResultTable(LabelReset labels, MouseTracking tracking)
{
    ++tableRequests;
    shownPlan.reset();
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
void MainWindow::showBetView(std::unique_ptr<ResultView> view)
{
    resetResultTable(LabelReset::ClearThird, MouseTracking::Off);
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &MainWindow::largeNumberSlot,
            Qt::UniqueConnection);
    shownView = std::move(view);
    showStatus(shownView->build());
    cells::fitToText(ui->tableWidget);
}

// A view of the slip's plan: its title says so once the slip's plan is another.
void MainWindow::showPlanView(std::unique_ptr<ResultView> view, const lorvik::Plan &plan)
{
    showBetView(std::move(view));
    shownPlan = plan;
    const QTableWidgetItem *title = ui->tableWidget->item(0, 0);
    shownTitle = title ? title->text() : QString();
}

void MainWindow::markChangedPlan()
{
    QTableWidgetItem *title = ui->tableWidget->item(0, 0);
    if (!shownPlan || !title || !title->text().startsWith(shownTitle))
        return;
    const bool changed = !(slip->plan() == *shownPlan);
    title->setText(changed ? shownTitle + QStringLiteral("（方案已修改）") : shownTitle);
}

void MainWindow::showStatus(const StatusTexts &texts)
{
    statusLabel1->setText(texts.first);
    statusLabel2->setText(texts.second);
    statusLabel2->setToolTip(texts.secondTip);
    statusLabel3->setText(texts.third);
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

void MainWindow::on_actTab_PrizeRuler_triggered()
{
    resetResultTable(LabelReset::KeepThird, MouseTracking::On);
    QTableWidget *table = ui->tableWidget;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected once: a repeated connect would run the slot once more per build.
    connect(table, &QTableWidget::cellEntered, this, &MainWindow::slotCellEntered,
            Qt::UniqueConnection);
    shownView = std::make_unique<PrizeRuleView>(table);
    shownView->build();
    cells::fitToText(table);
}

// The connection stays once made, so the read-out acts only while the prize-rule table is shown.
void MainWindow::slotCellEntered(int row, int column)
{
    if (!dynamic_cast<PrizeRuleView *>(shownView.get()))
        return;
    if (const auto readOut = PrizeRuleView::readOut(ui->tableWidget, row, column)) {
        statusLabel1->setText(readOut->first);
        statusLabel2->setText(readOut->second);
    }
}

void MainWindow::on_actTab_GetGameNumber_triggered()
{
    auto *dialog = new QWDialogFushi(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(4);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int playType = dialog->gameCount();
    const int covered = dialog->baoCount();
    delete dialog;

    if (!accepted) {
        showInformation(QStringLiteral("取消复式投注金额及中奖速查"));
        return;
    }
    const QString refusal = lorvik::faultText(lorvik::multipleBetRefusal(playType, covered));
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        return;
    }
    lorvik::Bet bet = lorvik::multipleBet(playType, covered);
    const qint64 cost = bet.cost();
    showBetView(std::make_unique<FushiView>(ui->tableWidget, std::move(bet)));
    warnIfOverLimit(cost);
}

void MainWindow::on_actTab_FushiAll_triggered()
{
    auto *dialog = new QWDialogAllFushi(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setNumberCount(10);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int covered = dialog->numberCount();
    delete dialog;

    if (accepted)
        showBetView(
            std::make_unique<FushiSchemeView>(ui->tableWidget, lorvik::multipleScheme(covered)));
}

void MainWindow::on_actTab_DanTuoSearch_triggered()
{
    auto *dialog = new QWDialogDantuo(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(4, 2, 3);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int playType = dialog->gameCount();
    const int bankers = dialog->danCount();
    const int drags = dialog->tuoCount();
    delete dialog;

    if (!accepted) {
        showInformation(QStringLiteral("取消胆拖投注金额及中奖速查"));
        return;
    }
    const QString refusal =
        lorvik::faultText(lorvik::bankerDragBetRefusal(playType, bankers, drags));
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        return;
    }
    lorvik::Bet bet = lorvik::bankerDragBet(playType, bankers, drags);
    const qint64 cost = bet.cost();
    auto view = std::make_unique<DantuoView>(ui->tableWidget, std::move(bet));
    DantuoView *shown = view.get();
    showBetView(std::move(view));
    connect(shown->bankerHitsBox(), &QComboBox::currentTextChanged, this,
            &MainWindow::clickCombobox);
    warnIfOverLimit(cost);
}

void MainWindow::on_actTab_DanTuo_triggered()
{
    auto *dialog = new QWDialogAllDantuo(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(10, 1);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int total = dialog->numberCount();
    const int bankers = dialog->danCount();
    delete dialog;

    if (!accepted)
        return;
    const QString refusal = lorvik::faultText(lorvik::bankerDragSchemeRefusal(total, bankers));
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        return;
    }
    auto view = std::make_unique<DantuoSchemeView>(ui->tableWidget,
                                                   lorvik::bankerDragScheme(total, bankers));
    DantuoSchemeView *shown = view.get();
    showBetView(std::move(view));
    connect(shown->bankerHitsBox(), &QComboBox::currentTextChanged, this,
            &MainWindow::clickComboboxAll);
}

void MainWindow::clickCombobox(const QString &text)
{
    auto *view = dynamic_cast<DantuoView *>(shownView.get());
    if (view && qobject_cast<QComboBox *>(sender())) {
        view->showBankerHits(text.toInt());
        cells::fitToText(ui->tableWidget);
    }
}

void MainWindow::clickComboboxAll(const QString &text)
{
    auto *view = dynamic_cast<DantuoSchemeView *>(shownView.get());
    if (view && qobject_cast<QComboBox *>(sender())) {
        view->showBankerHits(text.toInt());
        cells::fitToText(ui->tableWidget);
    }
}

void MainWindow::showHelp()
{
    HelpDialog help(this);
    help.exec();
}

void MainWindow::on_actNote_triggered()
{
    auto *dialog = new QWDialogNote(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->exec();
    delete dialog;
}

// The slip lives in a dock on the right, hidden until its action shows it. It scrolls, so that
// on a short screen or with large fonts it never makes the window taller than the screen.
void MainWindow::createSlip()
{
    slip = new SlipPanel;
    slip->setObjectName(QStringLiteral("slipPanel"));
    slipDock = new QDockWidget(QStringLiteral("选号"), this);
    slipDock->setObjectName(QStringLiteral("slipDock"));
    auto *scroll = new QScrollArea;
    scroll->setWidget(slip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(slip->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    slipDock->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, slipDock);
    slipDock->hide();
    connect(slip, &SlipPanel::ticketsRequested, this, &MainWindow::showSlipTickets);
    connect(slip, &SlipPanel::exportRequested, this, &MainWindow::exportSlipTickets);
    connect(slip, &SlipPanel::checkRequested, this, &MainWindow::checkSlip);
    connect(slip, &SlipPanel::historyRequested, this, &MainWindow::checkSlipHistory);
    connect(slip, &SlipPanel::pasteHistoryRequested, this, &MainWindow::checkPastedHistory);
    connect(slip, &SlipPanel::saveRequested, this, &MainWindow::saveSlipPlan);
    connect(slip, &SlipPanel::openRequested, this, &MainWindow::openSlipPlan);
    connect(slip, &SlipPanel::analyzeRequested, this, &MainWindow::analyzeSlip);
    connect(slip, &SlipPanel::wheelRequested, this, &MainWindow::buildSlipWheel);
    connect(slip, &SlipPanel::improveWheelRequested, this, &MainWindow::improveSlipWheel);
    connect(slip, &SlipPanel::planChanged, this, &MainWindow::markChangedPlan);
    connect(slip, &SlipPanel::cleared, this, [this] {
        resetResultTable(LabelReset::ClearThird, MouseTracking::Off);
        ui->tableWidget->setRowCount(0);
        ui->tableWidget->setColumnCount(0);
        shownView.reset();
        chartDock->hide();
    });

    charts = new ChartPanel;
    chartDock = new QDockWidget(QStringLiteral("图表"), this);
    chartDock->setObjectName(QStringLiteral("chartDock"));
    auto *chartScroll = new QScrollArea;  // the charts never make the window taller
    chartScroll->setWidget(charts);
    chartScroll->setWidgetResizable(true);
    chartScroll->setFrameShape(QFrame::NoFrame);
    chartDock->setWidget(chartScroll);
    // The charts share the slip's place as a tab, so that both get the window's height.
    addDockWidget(Qt::RightDockWidgetArea, chartDock);
    tabifyDockWidget(slipDock, chartDock);
    chartDock->hide();
    connect(charts, &ChartPanel::saveRequested, this, &MainWindow::saveChartPicture);
}

// Shows the slip in front of the charts, docked again if it floated away; the window widens
// within the screen so that the table keeps its room.
void MainWindow::on_actTab_Slip_triggered()
{
    const bool wasShown = slipDock->isVisible();
    if (slipDock->isFloating())
        slipDock->setFloating(false);
    slipDock->show();
    slipDock->raise();
    if (wasShown)
        return;
    const int slipWidth = slipDock->sizeHint().width();
    const int wanted = ui->tableWidget->width() + slipWidth;
    if (width() < wanted && !isMaximized())
        resize(qMin(wanted, screenRoom().width()), height());
    resizeDocks({slipDock}, {slipWidth}, Qt::Horizontal);
    keepOnScreen();
}

bool MainWindow::completeSlipPlan()
{
    QString missing = slip->inputError();
    if (missing.isEmpty())
        missing = lorvik::faultText(lorvik::incompleteReason(slip->plan()));
    if (!missing.isEmpty())
        showInformation(missing);
    return missing.isEmpty();
}

void MainWindow::showSlipTickets()
{
    if (!completeSlipPlan())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showPlanView(std::make_unique<TicketListView>(ui->tableWidget, slip->plan()), slip->plan());
    QApplication::restoreOverrideCursor();
}

namespace
{

const QString kPlanFilter = QStringLiteral("Lorvik方案 (*.json);;单式票文本 (*.txt);;所有文件 (*)");
const QString kPlanSaveFilter = QStringLiteral("Lorvik方案 (*.json);;所有文件 (*)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)");

constexpr qint64 kAskBeforeExporting = 10000000;  // tickets

}  // namespace

bool MainWindow::isCurrent(quint64 request, const lorvik::Plan &plan) const
{
    return request == tableRequests && slip->plan() == plan;
}

void MainWindow::exportSlipTickets()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const qint64 tickets = lorvik::ticketCount(plan);
    if (tickets > kAskBeforeExporting) {
        const QString question = QStringLiteral("将写出%1注，文件约%2 MB。继续吗？")
                                     .arg(chancetext::grouped(tickets))
                                     .arg(chancetext::grouped(lorvik::exportSize(plan) >> 20));
        if (QMessageBox::question(this, QStringLiteral("确认"), question) != QMessageBox::Yes)
            return;
    }
    const QString path = filedialogs::askSavePath(this, QStringLiteral("导出单式票"), kTextFilter,
                                                  QString::fromStdString(lorvik::planName(plan)) +
                                                      QStringLiteral("-单式票"),
                                                  QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    tasks->run<QString>(
        QStringLiteral("正在导出单式票…"),
        [plan, path](lorvik::Progress *progress) {
            return lorvik::faultText(lorvik::exportTickets(plan, path, progress));
        },
        [this, tickets, path](QString &&failure, bool cancelled) {
            if (failure.isEmpty())
                statusLabel3->setText(QStringLiteral("已导出%1注：%2").arg(tickets).arg(path));
            else if (cancelled)
                statusLabel3->setText(QStringLiteral("导出已取消，没有写出文件"));
            else
                showInformation(failure);
        });
}

void MainWindow::checkSlip()
{
    lorvik::NumberSet draw;
    if (!slip->typedDraw(&draw) || !completeSlipPlan())
        return;
    showPlanView(std::make_unique<CheckView>(ui->tableWidget, slip->plan(), draw), slip->plan());
    slip->markDrawn(draw);
}

// Reads the history as a task, asks about lines that are no draw, then checks as a second task.
void MainWindow::checkSlipHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const QString path =
        filedialogs::askOpenPath(this, QStringLiteral("打开开奖历史"), kTextFilter);
    if (path.isEmpty())
        return;
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖历史…"),
        [path](lorvik::Progress *progress) { return lorvik::openHistory(path, progress); },
        [this, plan, path](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                statusLabel3->setText(QStringLiteral("历史对奖已取消"));
                return;
            }
            if (history.fault) {
                showInformation(
                    QStringLiteral("无法打开“%1”：\n%2")
                        .arg(QFileInfo(path).fileName(), lorvik::faultText(history.fault)));
                return;
            }
            checkReadHistory(plan, std::move(history), QStringLiteral("文件"));
        });
}

// The draws on the clipboard, read and checked as a history file is.
void MainWindow::checkPastedHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const QString text = QGuiApplication::clipboard()->text();
    const QString none = QStringLiteral("剪贴板中没有开奖号码");
    if (text.trimmed().isEmpty()) {
        showInformation(none);
        return;
    }
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖号码…"),
        [text](lorvik::Progress *progress) { return lorvik::readHistoryText(text, progress); },
        [this, plan, none](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                statusLabel3->setText(QStringLiteral("历史对奖已取消"));
                return;
            }
            if (history.fault.code == lorvik::Fault::Code::NoDraws) {
                showInformation(none);
                return;
            }
            if (history.fault) {
                showInformation(QStringLiteral("无法读取剪贴板中的开奖号码：\n") +
                                lorvik::faultText(history.fault));
                return;
            }
            checkReadHistory(plan, std::move(history), QStringLiteral("剪贴板"));
        });
}

// Asks about the lines of `source` that are no draw, then checks the draws.
void MainWindow::checkReadHistory(const lorvik::Plan &plan, lorvik::HistoryRead &&history,
                                  const QString &source)
{
    if (!history.rejected.empty()) {
        QStringList lines;
        for (std::size_t i = 0; i < std::min<std::size_t>(history.rejected.size(), 10); ++i)
            lines << QStringLiteral("第%1行：%2")
                         .arg(history.rejected[i].line)
                         .arg(lorvik::faultText(history.rejected[i].reason));
        if (history.rejected.size() > 10)
            lines << QStringLiteral("……共%1行无效").arg(history.rejected.size());
        if (history.draws.empty()) {
            showInformation(QStringLiteral("%1中没有有效的开奖号码：\n").arg(source) +
                            lines.join('\n'));
            return;
        }
        lines << QStringLiteral("\n用其余%1期对奖吗？").arg(history.draws.size());
        if (QMessageBox::question(this, QStringLiteral("确认"), lines.join('\n')) !=
            QMessageBox::Yes)
            return;
    }
    startHistoryCheck(plan, std::move(history.draws));
}

void MainWindow::startHistoryCheck(const lorvik::Plan &plan, std::vector<lorvik::Draw> draws)
{
    const quint64 request = tableRequest();
    const int total = int(draws.size());
    tasks->run<std::vector<lorvik::HistoryRow>>(
        QStringLiteral("正在逐期对奖…"),
        [plan, draws = std::move(draws)](lorvik::Progress *progress) {
            return lorvik::checkHistory(plan, draws, lorvik::defaultThreads(), progress);
        },
        [this, plan, request, total](std::vector<lorvik::HistoryRow> &&rows, bool) {
            if (isCurrent(request, plan))
                showPlanView(
                    std::make_unique<HistoryView>(ui->tableWidget, plan, std::move(rows), total),
                    plan);
        });
}

void MainWindow::saveSlipPlan()
{
    if (!completeSlipPlan())
        return;
    const QString path = filedialogs::askSavePath(
        this, QStringLiteral("保存方案"), kPlanSaveFilter,
        QString::fromStdString(lorvik::planName(slip->plan())), QStringLiteral("json"));
    if (path.isEmpty())
        return;
    tasks->run<QString>(
        QStringLiteral("正在保存方案…"),
        [plan = slip->plan(), path](lorvik::Progress *) {
            return lorvik::faultText(lorvik::savePlan(plan, path));
        },
        [this, path](QString &&failure, bool) {
            if (failure.isEmpty())
                statusLabel3->setText(QStringLiteral("方案已保存：") + path);
            else
                showInformation(failure);
        });
}

void MainWindow::openSlipPlan()
{
    const QString path = filedialogs::askOpenPath(this, QStringLiteral("打开方案"), kPlanFilter);
    if (path.isEmpty())
        return;
    tasks->run<lorvik::PlanRead>(
        QStringLiteral("正在打开方案…"),
        [path](lorvik::Progress *progress) { return lorvik::openPlan(path, progress); },
        [this, path](lorvik::PlanRead &&read, bool cancelled) {
            if (cancelled) {
                statusLabel3->setText(QStringLiteral("打开已取消，选号未变"));
                return;
            }
            if (!read.plan) {
                showInformation(
                    QStringLiteral("无法打开“%1”：\n%2")
                        .arg(QFileInfo(path).fileName(), lorvik::faultText(read.fault)));
                return;
            }
            slip->setPlan(*read.plan);
            statusLabel3->setText(QStringLiteral("已打开方案：") + path);
        });
}

namespace
{

// One analysis: the draw and the outlook over the chosen number of draws.
struct AnalysisResult {
    lorvik::Analysis analysis;
    lorvik::Outlook outlook;
};

}  // namespace

void MainWindow::analyzeSlip()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const int draws = slip->draws();
    const quint64 request = tableRequest();
    tasks->run<AnalysisResult>(
        QStringLiteral("正在分析…"),
        [plan, draws](lorvik::Progress *progress) {
            AnalysisResult done;
            done.analysis = lorvik::analyze(plan, lorvik::Game::lorvik(), progress);
            if (!progress->cancelled())
                done.outlook =
                    lorvik::outlook(done.analysis.oneDraw, done.analysis.cost, draws, progress);
            return done;
        },
        [this, plan, request](AnalysisResult &&result, bool cancelled) {
            if (cancelled || result.outlook.draws == 0) {
                statusLabel3->setText(QStringLiteral("分析已取消"));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            showPlanView(std::make_unique<AnalysisView>(ui->tableWidget, plan, result.analysis,
                                                        result.outlook),
                         plan);
            charts->show(result.analysis, result.outlook);
            chartName = QString::fromStdString(lorvik::planName(plan)) + QStringLiteral("-分析");
            chartDock->show();
            chartDock->raise();
        });
}

void MainWindow::buildSlipWheel()
{
    const QString fault = slip->inputError();
    lorvik::Plan promised = slip->plan();
    promised.tickets.clear();
    const QString refusal =
        fault.isEmpty() ? lorvik::faultText(lorvik::wheelRefusal(lorvik::wheelParamsOf(promised)))
                        : fault;
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        return;
    }
    wheelSeed = 1;
    showWheel(promised, lorvik::WheelSearch{});
}

void MainWindow::improveSlipWheel()
{
    const lorvik::Plan built = slip->plan();
    if (!built.isReduced() || built.tickets.empty()) {
        showInformation(QStringLiteral("请先生成缩水"));
        return;
    }
    lorvik::WheelSearch search;
    search.seed = ++wheelSeed;
    search.start = lorvik::wheelTicketsOf(built);
    lorvik::Plan promised = built;
    promised.tickets.clear();
    showWheel(promised, search);
}

namespace
{

// A reduced bet, the analysis of the plan it makes (for its pool table and return rate), and
// what became of a better set to keep on this machine.
struct WheelWork {
    lorvik::WheelResult wheel;
    lorvik::Analysis analysis;
    QString keptFailure;  // why a better set could not be kept, or empty
};

QString keptWheelsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/wheels.txt");
}

WheelWork buildAndKeepWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search,
                            lorvik::Progress *progress)
{
    const lorvik::WheelParams params = lorvik::wheelParamsOf(promised);
    const QString keptPath = keptWheelsPath();
    WheelWork done;
    lorvik::KeptWheels kept = lorvik::openKeptWheels(keptPath, progress);
    done.wheel = lorvik::buildWheel(params, lorvik::shippedWheels(), &kept.store, search, progress);
    if (progress->cancelled())
        return done;
    if (done.wheel.check.holds)
        done.analysis = lorvik::analyze(lorvik::reducedPlan(promised, done.wheel.tickets),
                                        lorvik::Game::lorvik(), progress);
    if (!done.wheel.keptBetter)
        return done;
    // A file not read whole is left as it is.
    done.keptFailure =
        kept.readWhole() ? lorvik::writeKeptWheels(kept.store, keptPath)
                         : QStringLiteral("本机保存的缩水文件无法读取：%1，找到的更小缩水没有保存")
                               .arg(lorvik::faultText(kept.fault));
    done.wheel.keptBetter = done.keptFailure.isEmpty();
    return done;
}

}  // namespace

// Builds the set in the background from the stores and a search, shows it on the slip and in
// the table, and keeps a better set on this machine.
void MainWindow::showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search)
{
    const quint64 request = tableRequest();
    const lorvik::Plan asked = slip->plan();
    const int startSize = search.start.size();
    tasks->run<WheelWork>(
        startSize > 0 ? QStringLiteral("正在继续优化…") : QStringLiteral("正在生成缩水…"),
        [promised, search](lorvik::Progress *progress) {
            return buildAndKeepWheel(promised, search, progress);
        },
        [this, promised, request, asked, startSize](WheelWork &&work, bool cancelled) {
            if (cancelled) {
                statusLabel3->setText(QStringLiteral("缩水已取消"));
                return;
            }
            if (!isCurrent(request, asked))
                return;
            if (!work.wheel.check.holds) {
                showInformation(QStringLiteral("缩水未通过验证，未采用"));
                return;
            }
            const lorvik::Plan plan = lorvik::reducedPlan(
                promised, {work.wheel.tickets.begin(), work.wheel.tickets.end()});
            slip->setPlan(plan);
            showPlanView(
                std::make_unique<WheelView>(ui->tableWidget, plan, work.wheel, work.analysis),
                plan);
            const int size = work.wheel.tickets.size();
            if (startSize > 0)
                statusLabel3->setText(
                    size < startSize
                        ? QStringLiteral("继续优化：从%1注减到%2注").arg(startSize).arg(size)
                        : QStringLiteral("继续优化：没有找到更小的，仍为%1注").arg(startSize));
            if (!work.keptFailure.isEmpty())
                statusLabel3->setText(work.keptFailure);
        });
}

void MainWindow::saveChartPicture()
{
    const QString path = filedialogs::askSavePath(this, QStringLiteral("保存图片"),
                                                  QStringLiteral("PNG图片 (*.png)"), chartName,
                                                  QStringLiteral("png"));
    if (path.isEmpty())
        return;
    const QString failure = charts->savePicture(path);
    if (failure.isEmpty())
        statusLabel3->setText(QStringLiteral("图片已保存：") + path);
    else
        showInformation(failure);
}
