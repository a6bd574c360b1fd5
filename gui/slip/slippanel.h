#ifndef LORVIK_SLIPPANEL_H
#define LORVIK_SLIPPANEL_H

#include "core/plan/plan.h"
#include "core/random/random.h"
#include "core/slip/slip.h"
#include "core/text/fault.h"

#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui
{
class SlipPanel;
}

// The bet slip's face: it shows the engine's slip (lorvik::Slip) as 80 number buttons, the play
// type and the kind of bet (复式, 胆拖, 缩水), the numbers as text in step with the buttons both
// ways, the plan's summary, and the buttons that hand the plan to the window (拆分, 导出, 对奖,
// 历史对奖, 保存方案, 打开方案, 粘贴注, 分析, 条件过滤, 生成缩水, 继续优化, 验证缩水, 修补). What
// the player does goes to the slip; the widgets only show it.
class SlipPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SlipPanel(QWidget *parent = nullptr);
    ~SlipPanel() override;

    // The plan on the slip, shared and never copied; an opened ticket list is kept until the
    // numbers are changed, a built reduced bet while its numbers, play type and promise stay as
    // they were.
    const lorvik::SharedPlan &plan() const { return slip.plan(); }
    // The slip's state, for what the window's actions offer.
    const lorvik::Slip &state() const { return slip; }
    void setPlan(lorvik::SharedPlan plan);
    // Marks the numbers of the last draw checked on the buttons.
    void markDrawn(const lorvik::NumberSet &drawn);
    // The draw typed in lineDraw, or the message naming its fault (shown beside the field too).
    bool typedDraw(lorvik::NumberSet *draw);
    // The promise 中 and 保 of the spin boxes, for a reduced bet or a list to verify.
    lorvik::Plan::Promise promise() const;
    // How many draws the analysis looks ahead.
    int draws() const;
    // What is wrong with the numbers or bankers typed, or no fault.
    const lorvik::Fault &inputError() const { return slip.inputFault(); }
    // Why no action takes the plan: what is wrong with the numbers typed, or what the plan lacks.
    const lorvik::Fault &refusal() const { return slip.refusal(); }
    // The plan's tickets, 0 while it is incomplete.
    std::int64_t tickets() const { return slip.tickets(); }
    // The play type (1 .. 10) and the kind of bet as the combo boxes' index, to keep between runs.
    int playType() const;
    int betKind() const;
    void choose(int playType, int betKind);

public slots:
    // 清空, 机选 and 模拟开奖, which the menus offer too.
    void clearSlip();
    void pickRandomly();
    void checkRandomDraw();

protected:
    // Arrow keys move among the balls.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void ticketsRequested();
    void exportRequested();
    void checkRequested();
    void historyRequested();
    void pasteHistoryRequested();
    void saveRequested();
    void openRequested();
    void analyzeRequested();
    void wheelRequested();
    void improveWheelRequested();
    void verifyWheelRequested();
    void repairWheelRequested();
    void filterRequested();
    void pasteTicketsRequested();
    void ledgerRequested();
    // The plan or the numbers typed changed; the summary says what they make now.
    void planChanged();
    // 清空 emptied the slip: what was shown of the old plan goes too.
    void cleared();

private:
    void createBalls();
    // After each change: the slip shown as it is now, and the window told.
    void changed();
    // After 清空, 机选 or a plan put on the slip: the draw's marks and message go, and so does
    // what the window showed of the old plan.
    void emptied();
    void showBalls();
    void showChoices();
    void showFields();
    void showSummary();
    static void showMessage(QLabel *label, const QString &text);

    Ui::SlipPanel *ui;
    QVector<QPushButton *> balls;  // balls[n - 1] is number n
    lorvik::Slip slip;
    // Random picks and simulated draws.
    lorvik::Random random;
};

#endif
