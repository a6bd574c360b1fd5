#include "gui/slip/slippanel.h"
#include "ui_slippanel.h"

#include "core/plan/parse.h"
#include "gui/common/fault.h"
#include "gui/common/gamerules.h"

#include <algorithm>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>

namespace
{

constexpr int kBallColumns = 10;

// The items of comboBetKind.
enum BetKind { kMultiple, kBankerDrag, kReduced };

const char *const kRoleProperty = "role";

QString ballName(int number)
{
    return QStringLiteral("ball%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

SlipPanel::SlipPanel(QWidget *parent)
    : QWidget(parent), ui(new Ui::SlipPanel), random(QRandomGenerator::global()->generate64())
{
    ui->setupUi(this);
    // Picks blue, bankers red; the numbers of the last draw checked framed in gold.
    setStyleSheet(QStringLiteral(
        "QPushButton[role=\"pick\"] { background-color: #2a62c8; color: white; }"
        "QPushButton[role=\"banker\"] { background-color: #d62828; color: white; }"
        "QPushButton[drawn=\"true\"] { border: 2px solid #e0a000; font-weight: bold; }"));
    createBalls();
    ui->comboPlayType->setCurrentIndex(4);                          // 选五, the most played
    ui->comboPlayType->setPlaceholderText(QStringLiteral("混合"));  // a list of several types
    // The slip keeps its natural width beside the table; messages take room only when shown.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Room for half a draw: the field scrolls, and a whole draw's width would make the slip
    // wider than a small screen at a large font.
    const QString tenNumbers = QStringLiteral("00 ").repeated(lorvik::kDrawn / 2);
    ui->lineDraw->setMinimumWidth(ui->lineDraw->fontMetrics().horizontalAdvance(tenNumbers));
    for (QLabel *message : {ui->labelNumbersError, ui->labelBankersError, ui->labelDrawError}) {
        QSizePolicy keepRoom = message->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);  // a message appearing moves no button
        message->setSizePolicy(keepRoom);
        showMessage(message, QString());
    }

    connect(ui->comboPlayType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { showSummary(); });
    connect(ui->comboBetKind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SlipPanel::kindChosen);
    connect(ui->lineNumbers, &QLineEdit::textEdited, this, &SlipPanel::numbersTyped);
    connect(ui->lineBankers, &QLineEdit::textEdited, this, &SlipPanel::bankersTyped);
    // The marks of the last draw checked go once another draw is typed.
    connect(ui->lineDraw, &QLineEdit::textEdited, this, [this] { markDrawn(lorvik::NumberSet()); });
    connect(ui->btnClear, &QPushButton::clicked, this, &SlipPanel::clear);
    connect(ui->btnRandom, &QPushButton::clicked, this, &SlipPanel::fillRandomly);
    // A simulated draw is checked at once, so the table always shows the draw in the field.
    connect(ui->btnRandomDraw, &QPushButton::clicked, this, [this] {
        ui->lineDraw->setText(lorvik::numbersText(lorvik::randomDraw(random)));
        showMessage(ui->labelDrawError, QString());
        markDrawn(lorvik::NumberSet());
        emit checkRequested();
    });
    connect(ui->lineDraw, &QLineEdit::returnPressed, this, &SlipPanel::checkRequested);
    connect(ui->btnTickets, &QPushButton::clicked, this, &SlipPanel::ticketsRequested);
    connect(ui->btnExport, &QPushButton::clicked, this, &SlipPanel::exportRequested);
    connect(ui->btnCheck, &QPushButton::clicked, this, &SlipPanel::checkRequested);
    connect(ui->btnHistory, &QPushButton::clicked, this, &SlipPanel::historyRequested);
    connect(ui->btnPasteHistory, &QPushButton::clicked, this, &SlipPanel::pasteHistoryRequested);
    connect(ui->btnSave, &QPushButton::clicked, this, &SlipPanel::saveRequested);
    connect(ui->btnOpen, &QPushButton::clicked, this, &SlipPanel::openRequested);
    connect(ui->btnAnalyze, &QPushButton::clicked, this, &SlipPanel::analyzeRequested);
    connect(ui->btnBuildWheel, &QPushButton::clicked, this, &SlipPanel::wheelRequested);
    connect(ui->btnImproveWheel, &QPushButton::clicked, this, &SlipPanel::improveWheelRequested);
    connect(ui->btnVerifyWheel, &QPushButton::clicked, this, &SlipPanel::verifyWheelRequested);
    connect(ui->btnRepairWheel, &QPushButton::clicked, this, &SlipPanel::repairWheelRequested);
    connect(ui->btnFilter, &QPushButton::clicked, this, &SlipPanel::filterRequested);
    connect(ui->btnPasteTickets, &QPushButton::clicked, this, &SlipPanel::pasteTicketsRequested);
    connect(ui->btnLedger, &QPushButton::clicked, this, &SlipPanel::ledgerRequested);
    for (QSpinBox *promise : {ui->spinWheelIf, ui->spinWheelHits})
        connect(promise, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this] { showSummary(); });
    kindChosen();
}

SlipPanel::~SlipPanel()
{
    delete ui;
}

void SlipPanel::createBalls()
{
    for (int number = 1; number <= lorvik::kNumbers; ++number) {
        auto *ball = new QPushButton(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
        ball->setObjectName(ballName(number));
        ball->setProperty(kRoleProperty, QString());
        ball->setFocusPolicy(Qt::StrongFocus);  // Tab reaches the balls, Space toggles one
        ball->installEventFilter(this);
        ball->setToolTip(
            QStringLiteral("复式：单击选中或取消。胆拖：单击依次设为拖码、胆码、取消。"));
        // One size for every ball, whatever its role or frame, from the font: a compact slip.
        QFont bold = ball->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        ball->setFixedSize(metrics.horizontalAdvance(QStringLiteral("00")) + 20,
                           metrics.height() + 12);
        connect(ball, &QPushButton::clicked, this, [this, number] { clickBall(number); });
        ui->gridBalls->addWidget(ball, (number - 1) / kBallColumns, (number - 1) % kBallColumns);
        balls.append(ball);
    }
}

void SlipPanel::showMessage(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

bool SlipPanel::isBankerDrag() const
{
    return ui->comboBetKind->currentIndex() == kBankerDrag;
}

bool SlipPanel::isReduced() const
{
    return ui->comboBetKind->currentIndex() == kReduced;
}

SlipPanel::Role SlipPanel::roleOf(int number) const
{
    const QString role = balls[number - 1]->property(kRoleProperty).toString();
    if (role == QLatin1String("pick"))
        return Role::Pick;
    if (role == QLatin1String("banker"))
        return Role::Banker;
    return Role::None;
}

void SlipPanel::setRole(int number, Role role)
{
    static const QString names[] = {QString(), QStringLiteral("pick"), QStringLiteral("banker")};
    QPushButton *ball = balls[number - 1];
    ball->setProperty(kRoleProperty, names[static_cast<int>(role)]);
    ball->style()->unpolish(ball);
    ball->style()->polish(ball);
}

lorvik::NumberSet SlipPanel::numbersWith(Role role) const
{
    lorvik::NumberSet set;
    for (int number = 1; number <= lorvik::kNumbers; ++number)
        if (roleOf(number) == role)
            set.insert(number);
    return set;
}

// 复式: a click toggles the number; 胆拖: not picked → drag → banker → not picked.
void SlipPanel::clickBall(int number)
{
    leaveOpenedList();
    const Role role = roleOf(number);
    if (role == Role::None)
        setRole(number, Role::Pick);
    else if (role == Role::Pick && isBankerDrag())
        setRole(number, Role::Banker);
    else
        setRole(number, Role::None);
    showNumbers();
    showSummary();
}

void SlipPanel::numbersTyped()
{
    applyTyped(ui->lineNumbers->text(), Role::Pick, ui->labelNumbersError);
}

void SlipPanel::bankersTyped()
{
    applyTyped(ui->lineBankers->text(), Role::Banker, ui->labelBankersError);
}

// Typed numbers take the role of their field; a number that holds the other role, or a fault of
// the text, is named beside the field and changes nothing.
void SlipPanel::applyTyped(const QString &text, Role role, QLabel *message)
{
    const Role other = role == Role::Pick ? Role::Banker : Role::Pick;
    const lorvik::NumbersParse typed = lorvik::parseNumbers(text.toStdString());
    QString error = lorvik::faultText(typed.fault);
    const lorvik::NumberSet taken = numbersWith(other);
    for (int number : typed.numbers)
        if (error.isEmpty() && taken.contains(number))
            error =
                QStringLiteral("“%1”已是%2")
                    .arg(number, 2, 10, QLatin1Char('0'))
                    .arg(other == Role::Banker ? QStringLiteral("胆码") : QStringLiteral("拖码"));
    showMessage(message, error);
    if (error.isEmpty()) {
        leaveOpenedList();
        const lorvik::NumberSet numbers = lorvik::NumberSet::of(typed.numbers);
        for (int number = 1; number <= lorvik::kNumbers; ++number)
            if (roleOf(number) != other)
                setRole(number, numbers.contains(number) ? role : Role::None);
    }
    showSummary();
}

// Leaving 胆拖 turns its bankers into ordinary picks; the numbers themselves stay.
void SlipPanel::kindChosen()
{
    const bool bankerDrag = isBankerDrag();
    if (!bankerDrag)
        for (int number = 1; number <= lorvik::kNumbers; ++number)
            if (roleOf(number) == Role::Banker)
                setRole(number, Role::Pick);
    ui->labelBankers->setEnabled(bankerDrag);
    ui->lineBankers->setEnabled(bankerDrag);
    ui->labelNumbers->setText(bankerDrag ? QStringLiteral("拖码") : QStringLiteral("号码"));
    showNumbers();
    showSummary();
}

// The slip's own bet again: a play type shown as 混合 for a mixed list goes back to the last one
// chosen.
void SlipPanel::leaveOpenedList()
{
    openedTickets.clear();
    if (ui->comboPlayType->currentIndex() < 0)
        ui->comboPlayType->setCurrentIndex(playTypeBeforeList - 1);
}

void SlipPanel::clear()
{
    leaveOpenedList();
    for (int number = 1; number <= lorvik::kNumbers; ++number)
        setRole(number, Role::None);
    markDrawn(lorvik::NumberSet());
    for (QLabel *message : {ui->labelNumbersError, ui->labelBankersError, ui->labelDrawError})
        showMessage(message, QString());
    showNumbers();
    showSummary();
    emit cleared();
}

int SlipPanel::playType() const
{
    return ui->comboPlayType->currentIndex() + 1;
}

int SlipPanel::betKind() const
{
    return ui->comboBetKind->currentIndex();
}

void SlipPanel::choose(int playType, int betKind)
{
    if (playType >= 1 && playType <= lorvik::kPlayTypes)
        ui->comboPlayType->setCurrentIndex(playType - 1);
    if (betKind >= 0 && betKind < ui->comboBetKind->count())
        ui->comboBetKind->setCurrentIndex(betKind);
}

// The arrows step through the balls in reading order, and up and down by a row.
bool SlipPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *ball = qobject_cast<QPushButton *>(watched);
    const int index = balls.indexOf(ball);
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int steps[] = {-1, 1, -kBallColumns, kBallColumns};
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const int key = static_cast<QKeyEvent *>(event)->key();
    for (int i = 0; i < 4; ++i)
        if (key == keys[i]) {
            const int next = (index + steps[i] + lorvik::kNumbers) % lorvik::kNumbers;
            balls[next]->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

// The play type's numbers, or as many as are picked now if more; in 胆拖 as many bankers as now
// (at least one) and enough drags for more than one ticket.
void SlipPanel::fillRandomly()
{
    const int playType = ui->comboPlayType->currentIndex() + 1;
    int bankers = 0;
    int picks = qMax(playType, numbersWith(Role::Pick).size());
    if (isBankerDrag()) {
        bankers = qBound(1, numbersWith(Role::Banker).size(), qMax(1, playType - 1));
        picks = qMax(numbersWith(Role::Pick).size(), playType - bankers + 1);
    }
    picks = qMin(picks, lorvik::kNumbers - bankers);
    const std::vector<int> numbers = lorvik::randomNumbers(random, bankers + picks).numbers();
    // The order of a random set is ascending: choose which of them are bankers at random too.
    QVector<int> shuffled(numbers.begin(), numbers.end());
    for (int i = shuffled.size() - 1; i > 0; --i)
        std::swap(shuffled[i], shuffled[random.below(std::uint32_t(i + 1))]);
    clear();
    for (int i = 0; i < shuffled.size(); ++i)
        setRole(shuffled[i], i < bankers ? Role::Banker : Role::Pick);
    showNumbers();
    showSummary();
}

void SlipPanel::showNumbers()
{
    ui->lineNumbers->setText(lorvik::numbersText(numbersWith(Role::Pick)));
    ui->lineBankers->setText(lorvik::numbersText(numbersWith(Role::Banker)));
    showMessage(ui->labelNumbersError, QString());
    showMessage(ui->labelBankersError, QString());
}

// The promise row shows for a reduced bet, and for an opened or pasted list to verify; building
// is for a reduced bet only.
void SlipPanel::showWheelRow()
{
    const bool reduced = isReduced() && openedTickets.empty();
    ui->wheelRow->setVisible(reduced || !openedTickets.empty());
    ui->btnBuildWheel->setVisible(reduced);
    ui->btnImproveWheel->setVisible(reduced);
}

lorvik::Plan::Promise SlipPanel::promise() const
{
    return {ui->spinWheelIf->value(), ui->spinWheelHits->value()};
}

int SlipPanel::draws() const
{
    return ui->spinDraws->value();
}

QString SlipPanel::inputError() const
{
    for (const QLabel *message : {ui->labelNumbersError, ui->labelBankersError})
        if (!message->text().isEmpty())
            return message->text();
    return QString();
}

// While a typed text is at fault the buttons keep the last valid text's numbers (the 8 on the
// way to 81, say); the summary says so and the window refuses to act on them.
void SlipPanel::showSummary()
{
    const QString fault = inputError();
    const lorvik::Plan current = plan();
    ui->labelSummary->setText(fault.isEmpty() ? QString::fromStdString(lorvik::planSummary(current))
                                              : QStringLiteral("请先改正号码：") + fault);
    ui->btnImproveWheel->setEnabled(current.isReduced() && !current.tickets.empty());
    const bool listed = current.kind == lorvik::Plan::Kind::Tickets && !current.tickets.empty();
    ui->btnVerifyWheel->setEnabled(listed);
    ui->btnRepairWheel->setEnabled(listed);
    ui->btnFilter->setEnabled(current.kind == lorvik::Plan::Kind::Multiple);
    showWheelRow();
    emit planChanged();
}

// A reduced bet over the picked numbers with the promise of the spin boxes, not yet built.
lorvik::Plan SlipPanel::promisedPlan() const
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    plan.playType = ui->comboPlayType->currentIndex() + 1;
    plan.numbers = numbersWith(Role::Pick);
    plan.promise = {ui->spinWheelIf->value(), ui->spinWheelHits->value()};
    return plan;
}

lorvik::Plan SlipPanel::plan() const
{
    lorvik::Plan plan;
    if (!openedTickets.empty()) {
        plan.kind = lorvik::Plan::Kind::Tickets;
        plan.tickets = openedTickets;
        return plan;
    }
    if (isReduced()) {
        const lorvik::Plan promised = promisedPlan();
        lorvik::Plan built = builtWheel;
        built.tickets.clear();
        return built == promised ? builtWheel : promised;
    }
    plan.kind = isBankerDrag() ? lorvik::Plan::Kind::BankerDrag : lorvik::Plan::Kind::Multiple;
    plan.playType = ui->comboPlayType->currentIndex() + 1;
    plan.numbers = numbersWith(Role::Pick);
    plan.bankers = numbersWith(Role::Banker);
    return plan;
}

void SlipPanel::setPlan(const lorvik::Plan &plan)
{
    clear();
    if (plan.isReduced()) {
        ui->comboPlayType->setCurrentIndex(plan.playType - 1);
        ui->comboBetKind->setCurrentIndex(kReduced);
        ui->spinWheelIf->setValue(plan.promise.ifDrawn);
        ui->spinWheelHits->setValue(plan.promise.hits);
        for (int number : plan.numbers.numbers())
            setRole(number, Role::Pick);
        builtWheel = plan;
        showNumbers();
        showSummary();
        return;
    }
    if (plan.kind == lorvik::Plan::Kind::Tickets) {
        // A list of one play type shows it; a mixed list shows 混合 until the next pick.
        const int size = plan.tickets.empty() ? 0 : plan.tickets.front().size();
        const bool onePlayType =
            std::all_of(plan.tickets.begin(), plan.tickets.end(),
                        [size](const lorvik::NumberSet &ticket) { return ticket.size() == size; });
        openedTickets = plan.tickets;
        playTypeBeforeList = playType();
        ui->comboPlayType->setCurrentIndex(onePlayType ? size - 1 : -1);
        showSummary();
        return;
    }
    ui->comboPlayType->setCurrentIndex(plan.playType - 1);
    ui->comboBetKind->setCurrentIndex(plan.kind == lorvik::Plan::Kind::BankerDrag ? kBankerDrag
                                                                                  : kMultiple);
    for (int number : plan.numbers.numbers())
        setRole(number, Role::Pick);
    for (int number : plan.bankers.numbers())
        setRole(number, Role::Banker);
    showNumbers();
    showSummary();
}

void SlipPanel::markDrawn(const lorvik::NumberSet &numbers)
{
    for (int number = 1; number <= lorvik::kNumbers; ++number) {
        QPushButton *ball = balls[number - 1];
        ball->setProperty("drawn", numbers.contains(number));
        ball->style()->unpolish(ball);
        ball->style()->polish(ball);
    }
}

bool SlipPanel::typedDraw(lorvik::NumberSet *draw)
{
    const lorvik::DrawParse parsed = lorvik::parseDraw(ui->lineDraw->text().toStdString());
    showMessage(ui->labelDrawError, lorvik::faultText(parsed.fault));
    if (parsed.fault)
        return false;
    *draw = parsed.draw;
    return true;
}
