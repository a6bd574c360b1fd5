#include "gui/slip/slippanel.h"
#include "ui_slippanel.h"

#include "core/plan/parse.h"
#include "core/text/notes.h"
#include "gui/common/fault.h"
#include "gui/common/numberset.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QStyle>

namespace
{

constexpr int kBallColumns = 10;

const char *const kRoleProperty = "role";

QString ballName(int number)
{
    return QStringLiteral("ball%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Sets a property the style sheet looks at, and has the ball drawn anew when it changed.
void setStyled(QPushButton *ball, const char *name, const QVariant &value)
{
    if (ball->property(name) == value)
        return;
    ball->setProperty(name, value);
    ball->style()->unpolish(ball);
    ball->style()->polish(ball);
}

// A field's text and a spin box's value as the slip has them; one being typed in is left alone,
// its cursor where it is.
void showText(QLineEdit *line, const std::string &text)
{
    const QString shown = QString::fromStdString(text);
    if (line->text() != shown)
        line->setText(shown);
}

void showValue(QSpinBox *spin, int value)
{
    if (spin->value() != value)
        spin->setValue(value);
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

    // A chosen play type of -1 is 混合, shown for a mixed list and never chosen.
    connect(ui->comboPlayType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                slip.setPlayType(index + 1);
                changed();
            });
    connect(ui->comboBetKind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                slip.setKind(lorvik::Slip::Kind(index));
                changed();
            });
    connect(ui->lineNumbers, &QLineEdit::textEdited, this, [this](const QString &text) {
        slip.typeNumbers(text.toStdString());
        changed();
    });
    connect(ui->lineBankers, &QLineEdit::textEdited, this, [this](const QString &text) {
        slip.typeBankers(text.toStdString());
        changed();
    });
    connect(ui->spinWheelIf, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        slip.setPromise({value, slip.promise().hits});
        changed();
    });
    connect(ui->spinWheelHits, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) {
                slip.setPromise({slip.promise().ifDrawn, value});
                changed();
            });
    // The marks of the last draw checked go once another draw is typed.
    connect(ui->lineDraw, &QLineEdit::textEdited, this, [this] { markDrawn(lorvik::NumberSet()); });
    connect(ui->btnClear, &QPushButton::clicked, this, &SlipPanel::clearSlip);
    connect(ui->btnRandom, &QPushButton::clicked, this, &SlipPanel::pickRandomly);
    connect(ui->btnRandomDraw, &QPushButton::clicked, this, &SlipPanel::checkRandomDraw);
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
    changed();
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
        ball->setToolTip(QString::fromUtf8(lorvik::text::kBallTip));
        // One size for every ball, whatever its role or frame, from the font: a compact slip.
        QFont bold = ball->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        ball->setFixedSize(metrics.horizontalAdvance(QStringLiteral("00")) + 20,
                           metrics.height() + 12);
        connect(ball, &QPushButton::clicked, this, [this, number] {
            slip.tap(number);
            changed();
        });
        ui->gridBalls->addWidget(ball, (number - 1) / kBallColumns, (number - 1) % kBallColumns);
        balls.append(ball);
    }
}

void SlipPanel::showMessage(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

void SlipPanel::changed()
{
    showBalls();
    showChoices();
    showFields();
    showSummary();
    emit planChanged();
}

void SlipPanel::emptied()
{
    markDrawn(lorvik::NumberSet());
    showMessage(ui->labelDrawError, QString());
    changed();
    emit cleared();
}

void SlipPanel::showBalls()
{
    static const QString names[] = {QString(), QStringLiteral("pick"), QStringLiteral("banker")};
    for (int number = 1; number <= lorvik::kNumbers; ++number)
        setStyled(balls[number - 1], kRoleProperty, names[static_cast<int>(slip.role(number))]);
}

// The combo boxes and spin boxes as the slip has them, without their signals: they are the
// slip's already.
void SlipPanel::showChoices()
{
    const QSignalBlocker playType(ui->comboPlayType);
    const QSignalBlocker kind(ui->comboBetKind);
    const QSignalBlocker ifDrawn(ui->spinWheelIf);
    const QSignalBlocker hits(ui->spinWheelHits);
    ui->comboPlayType->setCurrentIndex(slip.playType() - 1);
    ui->comboBetKind->setCurrentIndex(static_cast<int>(slip.kind()));
    showValue(ui->spinWheelIf, slip.promise().ifDrawn);
    showValue(ui->spinWheelHits, slip.promise().hits);
    const bool bankerDrag = slip.kind() == lorvik::Slip::Kind::BankerDrag;
    ui->labelBankers->setEnabled(bankerDrag);
    ui->lineBankers->setEnabled(bankerDrag);
    ui->labelNumbers->setText(bankerDrag ? QStringLiteral("拖码") : QStringLiteral("号码"));
}

void SlipPanel::showFields()
{
    showText(ui->lineNumbers, slip.numbersText());
    showText(ui->lineBankers, slip.bankersText());
    showMessage(ui->labelNumbersError, lorvik::faultText(slip.numbersFault()));
    showMessage(ui->labelBankersError, lorvik::faultText(slip.bankersFault()));
}

// The promise row shows for a reduced bet, and for an opened or pasted list to verify; building
// is for a reduced bet only.
void SlipPanel::showSummary()
{
    ui->labelSummary->setText(QString::fromStdString(slip.summary()));
    ui->btnImproveWheel->setEnabled(slip.hasBuiltWheel());
    ui->btnVerifyWheel->setEnabled(slip.hasTicketList());
    ui->btnRepairWheel->setEnabled(slip.hasTicketList());
    ui->btnFilter->setEnabled(slip.filters());
    ui->wheelRow->setVisible(slip.showsPromise());
    ui->btnBuildWheel->setVisible(slip.buildsWheel());
    ui->btnImproveWheel->setVisible(slip.buildsWheel());
}

int SlipPanel::playType() const
{
    return slip.playType();
}

int SlipPanel::betKind() const
{
    return static_cast<int>(slip.kind());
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

lorvik::Plan::Promise SlipPanel::promise() const
{
    return slip.promise();
}

int SlipPanel::draws() const
{
    return ui->spinDraws->value();
}

void SlipPanel::setPlan(lorvik::SharedPlan plan)
{
    slip.setPlan(std::move(plan));
    emptied();
}

void SlipPanel::clearSlip()
{
    slip.clear();
    emptied();
}

void SlipPanel::pickRandomly()
{
    slip.fillRandomly(random);
    emptied();
}

// A simulated draw is checked at once, so the table always shows the draw in the field.
void SlipPanel::checkRandomDraw()
{
    ui->lineDraw->setText(lorvik::numbersText(lorvik::randomDraw(random)));
    showMessage(ui->labelDrawError, QString());
    markDrawn(lorvik::NumberSet());
    emit checkRequested();
}

void SlipPanel::markDrawn(const lorvik::NumberSet &numbers)
{
    for (int number = 1; number <= lorvik::kNumbers; ++number)
        setStyled(balls[number - 1], "drawn", numbers.contains(number));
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
