#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/betcontroller.h"
#include "app/drawcontroller.h"
#include "app/programsettings.h"
#include "app/resultarea.h"
#include "app/slipcontroller.h"
#include "app/taskrunner.h"
#include "core/text/notes.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/fault.h"
#include "gui/common/images.h"
#include "gui/common/tablecells.h"
#include "gui/common/tablecopy.h"
#include "gui/help/helpdialog.h"
#include "gui/note/qwdialognote.h"
#include "gui/rules/prizeruleview.h"
#include "gui/slip/slippanel.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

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
    for (QLabel *label : {statusLabel1, statusLabel2, statusLabel3}) {
        label->setTextFormat(Qt::PlainText);  // notes may quote a file
        ui->statusBar->addWidget(label);
    }
    ui->statusBar->setSizeGripEnabled(false);  // its room goes to the labels on a small screen
    installCopyActions();
    tasks = new TaskRunner(this);
    createSlip();
    createBetTables();
    createMenus();
    // One task at a time: the slip, whose buttons start tasks and change the plan, waits.
    connect(tasks, &TaskRunner::busyChanged, slip, [this](bool busy) {
        slip->setEnabled(!busy);
        offerSlipActions();
    });
    connect(slip, &SlipPanel::planChanged, this, &MainWindow::offerSlipActions);
    offerSlipActions();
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
    const auto answer = QMessageBox::question(this, QStringLiteral("确认"),
                                              QString::fromUtf8(lorvik::text::kQuitQuestion),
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
    // The slip's actions, each bound to what its button does; the slip shows first.
    const auto slipAction = [this](const char *name, const QString &text, auto *receiver, auto slot,
                                   const QKeySequence &keys = QKeySequence()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, receiver, [this, receiver, slot] {
            if (!slipDock->isVisible())
                on_actTab_Slip_triggered();
            (receiver->*slot)();
        });
        slipActions.append(action);
        return action;
    };
    SlipController *const sc = slipController;
    // Offered only when the slip's state allows it, as its buttons are.
    const auto when = [this](QAction *action, bool (lorvik::Slip::*allows)() const) {
        slipAllows.insert(action, allows);
        return action;
    };
    ui->actFile_Quit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Q));
    QMenu *file = ui->menuBar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(slipAction("actFile_Open", QStringLiteral("打开方案…"), sc,
                               &SlipController::openSlipPlan, QKeySequence(Qt::CTRL + Qt::Key_O)));
    file->addAction(slipAction("actFile_Save", QStringLiteral("保存方案…"), sc,
                               &SlipController::saveSlipPlan, QKeySequence(Qt::CTRL + Qt::Key_S)));
    file->addAction(slipAction("actFile_Export", QStringLiteral("导出单式票…"), sc,
                               &SlipController::exportSlipTickets,
                               QKeySequence(Qt::CTRL + Qt::Key_E)));
    file->addAction(slipAction("actFile_PasteTickets", QStringLiteral("粘贴单式票"), sc,
                               &SlipController::pasteSlipTickets));
    file->addSeparator();
    file->addAction(ui->actFile_Quit);

    QMenu *tables = ui->menuBar->addMenu(QStringLiteral("查询(&Q)"));
    tables->addActions({ui->actTab_PrizeRuler, ui->actTab_GetGameNumber, ui->actTab_DanTuoSearch,
                        ui->actTab_FushiAll, ui->actTab_DanTuo});

    QMenu *picking = ui->menuBar->addMenu(QStringLiteral("选号(&S)"));
    ui->actTab_Slip->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_L));
    picking->addAction(ui->actTab_Slip);
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Random", QStringLiteral("机选"), slip,
                                  &SlipPanel::pickRandomly, QKeySequence(Qt::CTRL + Qt::Key_R)));
    picking->addAction(
        slipAction("actSlip_Clear", QStringLiteral("清空"), slip, &SlipPanel::clearSlip));
    picking->addAction(slipAction("actSlip_Tickets", QStringLiteral("拆分"), sc,
                                  &SlipController::showSlipTickets,
                                  QKeySequence(Qt::CTRL + Qt::Key_T)));
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Check", QStringLiteral("对奖"), sc,
                                  &SlipController::checkSlip,
                                  QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_D)));
    picking->addAction(slipAction("actSlip_RandomDraw", QStringLiteral("模拟开奖"), slip,
                                  &SlipPanel::checkRandomDraw));
    picking->addAction(slipAction("actSlip_History", QStringLiteral("历史对奖…"), sc,
                                  &SlipController::checkSlipHistory,
                                  QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_H)));
    picking->addAction(slipAction("actSlip_PasteHistory", QStringLiteral("粘贴开奖对奖"), sc,
                                  &SlipController::checkPastedHistory));
    picking->addSeparator();
    picking->addAction(slipAction("actSlip_Analyze", QStringLiteral("分析"), sc,
                                  &SlipController::analyzeSlip, QKeySequence(Qt::Key_F5)));
    picking->addAction(slipAction("actSlip_BuildWheel", QStringLiteral("生成缩水"), sc,
                                  &SlipController::buildSlipWheel));
    picking->addAction(when(slipAction("actSlip_ImproveWheel", QStringLiteral("继续优化"), sc,
                                       &SlipController::improveSlipWheel),
                            &lorvik::Slip::hasBuiltWheel));
    picking->addAction(when(slipAction("actSlip_VerifyWheel", QStringLiteral("验证缩水"), sc,
                                       &SlipController::verifySlipWheel),
                            &lorvik::Slip::hasTicketList));
    picking->addAction(when(slipAction("actSlip_RepairWheel", QStringLiteral("修补"), sc,
                                       &SlipController::repairSlipWheel),
                            &lorvik::Slip::hasTicketList));
    picking->addAction(when(
        slipAction("actSlip_Filter", QStringLiteral("条件过滤…"), sc, &SlipController::filterSlip),
        &lorvik::Slip::filters));

    QMenu *draws = ui->menuBar->addMenu(QStringLiteral("开奖(&D)"));
    const auto drawAction = [this, draws](const char *name, const QString &text,
                                          void (DrawController::*slot)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, drawController, slot);
        // Each may start a task: it waits while one runs, as the slip does.
        slipActions.append(action);
        draws->addAction(action);
    };
    drawAction("actTab_Draws", QStringLiteral("开奖历史"), &DrawController::showDraws);
    drawAction("actTab_Stats", QStringLiteral("号码走势"), &DrawController::showCurrentTrend);
    drawAction("actTab_Ledger", QStringLiteral("成绩单"), &DrawController::showLedger);
    draws->addSeparator();
    drawAction("actImportDraws", QStringLiteral("导入开奖…"), &DrawController::importDraws);
    drawAction("actPasteDraws", QStringLiteral("粘贴开奖"), &DrawController::pasteDraws);
    draws->addSeparator();
    draws->addAction(slipAction("actSlip_Ledger", QStringLiteral("记入成绩单…"), drawController,
                                &DrawController::recordSlipPlan));
    drawAction("actForgetEntry", QStringLiteral("删除成绩单记录…"), &DrawController::forgetEntry);

    QMenu *help = ui->menuBar->addMenu(QStringLiteral("帮助(&H)"));
    auto *guide = new QAction(QStringLiteral("使用帮助"), this);
    guide->setObjectName(QStringLiteral("actHelp"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, &MainWindow::showHelp);
    help->addAction(guide);
    help->addAction(ui->actNote);
}

void MainWindow::on_actTab_PrizeRuler_triggered()
{
    QTableWidget *table = ui->tableWidget;
    // Connected once: a repeated connect would run the slot once more per build.
    connect(table, &QTableWidget::cellEntered, this, &MainWindow::slotCellEntered,
            Qt::UniqueConnection);
    results->showRules(std::make_unique<PrizeRuleView>(table));
}

// The connection stays once made, so the read-out acts only while the prize-rule table is shown.
void MainWindow::slotCellEntered(int row, int column)
{
    if (!dynamic_cast<PrizeRuleView *>(results->shown()))
        return;
    if (const auto readOut = PrizeRuleView::readOut(ui->tableWidget, row, column))
        results->showReadOut(readOut->first, readOut->second);
}

void MainWindow::largeNumberSlot(int row, int column)
{
    results->noteLargeNumber(row, column);
}

// While a task runs nothing of the slip is offered; otherwise what its state allows.
void MainWindow::offerSlipActions()
{
    const bool busy = tasks->busy();
    for (QAction *action : qAsConst(slipActions)) {
        const auto allows = slipAllows.value(action);
        action->setEnabled(!busy && (!allows || (slip->state().*allows)()));
    }
}

// The 查询 menu's reckoners go to their controller.
void MainWindow::createBetTables()
{
    betController = new BetController(*results, this);
    connect(ui->actTab_GetGameNumber, &QAction::triggered, betController,
            &BetController::showMultipleBet);
    connect(ui->actTab_FushiAll, &QAction::triggered, betController,
            &BetController::showMultipleScheme);
    connect(ui->actTab_DanTuoSearch, &QAction::triggered, betController,
            &BetController::showBankerDragBet);
    connect(ui->actTab_DanTuo, &QAction::triggered, betController,
            &BetController::showBankerDragScheme);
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
    connect(slip, &SlipPanel::planChanged, this,
            [this] { results->markChangedPlan(*slip->plan()); });
    connect(slip, &SlipPanel::cleared, this, [this] {
        results->clear();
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
    results = new ResultArea(this, ui->tableWidget, {statusLabel1, statusLabel2, statusLabel3},
                             chartDock);
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &MainWindow::largeNumberSlot);
    slipController = new SlipController(*results, slip, charts, tasks, this);
    drawController = new DrawController(*results, slip, charts, tasks, this);
    connect(slip, &SlipPanel::ledgerRequested, drawController, &DrawController::recordSlipPlan);
    connect(slip, &SlipPanel::ticketsRequested, slipController, &SlipController::showSlipTickets);
    connect(slip, &SlipPanel::exportRequested, slipController, &SlipController::exportSlipTickets);
    connect(slip, &SlipPanel::checkRequested, slipController, &SlipController::checkSlip);
    connect(slip, &SlipPanel::historyRequested, slipController, &SlipController::checkSlipHistory);
    connect(slip, &SlipPanel::pasteHistoryRequested, slipController,
            &SlipController::checkPastedHistory);
    connect(slip, &SlipPanel::saveRequested, slipController, &SlipController::saveSlipPlan);
    connect(slip, &SlipPanel::openRequested, slipController, &SlipController::openSlipPlan);
    connect(slip, &SlipPanel::analyzeRequested, slipController, &SlipController::analyzeSlip);
    connect(slip, &SlipPanel::wheelRequested, slipController, &SlipController::buildSlipWheel);
    connect(slip, &SlipPanel::improveWheelRequested, slipController,
            &SlipController::improveSlipWheel);
    connect(slip, &SlipPanel::verifyWheelRequested, slipController,
            &SlipController::verifySlipWheel);
    connect(slip, &SlipPanel::repairWheelRequested, slipController,
            &SlipController::repairSlipWheel);
    connect(slip, &SlipPanel::filterRequested, slipController, &SlipController::filterSlip);
    connect(slip, &SlipPanel::pasteTicketsRequested, slipController,
            &SlipController::pasteSlipTickets);
    connect(charts, &ChartPanel::saveRequested, slipController, &SlipController::saveChartPicture);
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
