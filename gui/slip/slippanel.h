#ifndef LORVIK_SLIPPANEL_H
#define LORVIK_SLIPPANEL_H

#include "core/plan/plan.h"
#include "core/random/random.h"
#include "gui/common/numberset.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Ui
{
class SlipPanel;
}

// The bet slip: 80 number buttons, the play type and the kind of bet (复式, 胆拖, 缩水), the
// numbers as text in step with the buttons both ways, the plan's summary, and the buttons that
// hand the plan to the window (拆分, 导出, 对奖, 历史对奖, 保存方案, 打开方案, 粘贴注, 分析,
// 条件过滤, 生成缩水, 继续优化, 验证缩水, 修补).
class SlipPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SlipPanel(QWidget *parent = nullptr);
    ~SlipPanel() override;

    // The plan on the slip; an opened ticket list is kept until the numbers are changed, a built
    // reduced bet while its numbers, play type and promise stay as they were.
    lorvik::Plan plan() const;
    void setPlan(const lorvik::Plan &plan);
    // Marks the numbers of the last draw checked on the buttons.
    void markDrawn(const lorvik::NumberSet &drawn);
    // The draw typed in lineDraw, or the message naming its fault (shown beside the field too).
    bool typedDraw(lorvik::NumberSet *draw);
    // The promise 中 and 保 of the spin boxes, for a reduced bet or a list to verify.
    lorvik::Plan::Promise promise() const;
    // How many draws the analysis looks ahead.
    int draws() const;
    // What is wrong with the numbers or bankers typed, or an empty text.
    QString inputError() const;
    // The play type (1 .. 10) and the kind of bet as the combo boxes' index, to keep between runs.
    int playType() const;
    int betKind() const;
    void choose(int playType, int betKind);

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
    enum class Role { None, Pick, Banker };

    void createBalls();
    void clickBall(int number);
    void setRole(int number, Role role);
    Role roleOf(int number) const;
    void numbersTyped();
    void bankersTyped();
    void applyTyped(const QString &text, Role role, QLabel *message);
    void kindChosen();
    void fillRandomly();
    void clear();
    void leaveOpenedList();
    void showNumbers();
    void showSummary();
    void showWheelRow();
    static void showMessage(QLabel *label, const QString &text);
    bool isBankerDrag() const;
    bool isReduced() const;
    lorvik::Plan promisedPlan() const;
    lorvik::NumberSet numbersWith(Role role) const;

    Ui::SlipPanel *ui;
    QVector<QPushButton *> balls;  // balls[n - 1] is number n
    // A ticket list opened from a file: shown until the user changes the numbers.
    std::vector<lorvik::NumberSet> openedTickets;
    int playTypeBeforeList = 5;  // what a pick after a mixed list goes back to
    // The last reduced bet built or set: the plan while the slip still asks for it.
    lorvik::Plan builtWheel;
    // Random picks and simulated draws.
    lorvik::Random random;
};

#endif
