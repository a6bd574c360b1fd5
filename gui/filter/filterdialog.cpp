/*
 * Lets the user set ranges and numbers that narrow the combinations of a pool, and shows how many
 * remain. Each edit goes through conditionsChanged, which outdates the running count and restarts
 * a short pause; then countNow checks the typed numbers and starts a count on a worker thread. A
 * shared generation number ties this together: every edit and every new count raises it, a count
 * whose number is no longer current is cancelled, and its result is not shown. filter reads the
 * conditions from the fields.
 */
#include "gui/filter/filterdialog.h"

#include "core/analysis/filtercost.h"
#include "core/bits/binomial.h"
#include "core/plan/parse.h"
#include "core/text/notes.h"
#include "gui/common/fault.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace
{

// Cancels a count once a newer one has started.
class Superseded : public lorvik::Progress
{
public:
    // Shares ownership of the generation, so a superseded count can still read it after the dialog
    // is gone.
    Superseded(std::shared_ptr<std::atomic<int>> generation, int mine)
        : generation(std::move(generation)), mine(mine)
    {
    }
    void report(long long, long long) override {}
    bool cancelled() const override { return generation->load() != mine; }

private:
    std::shared_ptr<std::atomic<int>> generation;
    int mine;
};

}  // namespace

// The fields, labels and buttons must all exist before the closing countNow, which reads or
// changes them.
FilterDialog::FilterDialog(const lorvik::NumberSet &pool, int playType, QWidget *parent)
    : QDialog(parent), pool(pool), playType(playType),
      fullCount(lorvik::combination(pool.size(), playType)), pause(new QTimer(this)),
      generation(std::make_shared<std::atomic<int>>(0))
{
    setObjectName(QStringLiteral("filterDialog"));
    setWindowTitle(QStringLiteral("条件过滤"));
    // Two columns of ranges, so that the dialog fits a small screen; the numbers below them.
    auto *form = new QFormLayout;
    auto *zoneForm = new QFormLayout;
    auto *numberForm = new QFormLayout;
    // The limits of the sum come from the pool itself; the other ranges follow from the playType
    // numbers in a combination.
    const lorvik::Span sums = lorvik::sumSpanOf(pool, playType);
    sum = addSpan(form, QStringLiteral("和值"), "Sum", sums.low, sums.high);
    odd = addSpan(form, QStringLiteral("奇数个数"), "Odd", 0, playType);
    big = addSpan(form, QStringLiteral("大号个数（41–80）"), "Big", 0, playType);
    const QString zoneNames[] = {QStringLiteral("01–20"), QStringLiteral("21–40"),
                                 QStringLiteral("41–60"), QStringLiteral("61–80")};
    const char *zoneKeys[] = {"Zone1", "Zone2", "Zone3", "Zone4"};
    for (int i = 0; i < 4; ++i)
        zones[i] = addSpan(zoneForm, QStringLiteral("区间%1个数").arg(zoneNames[i]), zoneKeys[i], 0,
                           playType);
    run = addSpan(form, QStringLiteral("最长连号"), "Run", 1, playType);
    // There are ten last digits, so even a larger playType cannot have more than 10 different
    // ones.
    tails = addSpan(form, QStringLiteral("尾数个数"), "Tails", 1, qMin(10, playType));
    // The upper limit is the number of pairs less playType - 1: for 10 numbers 45 - 9 = 36, for 5
    // numbers 10 - 4 = 6.
    ac = addSpan(form, QStringLiteral("AC值"), "Ac", 0,
                 playType * (playType - 1) / 2 - (playType - 1));
    required = addNumbers(numberForm, QStringLiteral("必含"), "lineFilterRequired", &requiredError);
    excluded = addNumbers(numberForm, QStringLiteral("排除"), "lineFilterExcluded", &excludedError);

    count = new QLabel;
    count->setObjectName(QStringLiteral("labelFilterCount"));
    auto *note = new QLabel(QString::fromUtf8(lorvik::kFilterReturnLine));
    note->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("过滤"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QString::fromStdString(lorvik::text::filterPool(playType, pool.size()))));
    auto *columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addSpacing(16);
    columns->addLayout(zoneForm);
    layout->addLayout(columns);
    layout->addLayout(numberForm);
    layout->addWidget(count);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // Each edit restarts the timer, so a burst of typing leads to one count, 150 ms after the last
    // change.
    pause->setSingleShot(true);
    pause->setInterval(150);
    connect(pause, &QTimer::timeout, this, &FilterDialog::countNow);
    // Runs in the dialog's thread, so it may touch the label. Without the comparison, a count that
    // ends during the pause after an edit would replace the waiting text with a figure for the old
    // conditions. A negative result is not shown.
    connect(&counting, &QFutureWatcher<std::int64_t>::finished, this, [this] {
        const std::int64_t kept = counting.result();
        if (kept >= 0 && counted == generation->load())
            count->setText(QString::fromStdString(lorvik::text::filterLeft(kept, fullCount)));
    });
    countNow();
}

// Raised before the wait, so that the running count finds itself cancelled instead of being waited
// for as a current one.
FilterDialog::~FilterDialog()
{
    ++*generation;
    counting.waitForFinished();
}

// Adds a row with a low and a high box, both limited to least..most and starting at the full
// range. The name goes into the object names: "Sum" gives spinSumLow and spinSumHigh.
FilterDialog::SpanFields FilterDialog::addSpan(QFormLayout *form, const QString &label,
                                               const char *name, int least, int most)
{
    SpanFields fields{new QSpinBox, new QSpinBox};
    fields.low->setObjectName(QStringLiteral("spin%1Low").arg(QLatin1String(name)));
    fields.high->setObjectName(QStringLiteral("spin%1High").arg(QLatin1String(name)));
    for (QSpinBox *spin : {fields.low, fields.high})
        spin->setRange(least, most);
    fields.low->setValue(least);
    fields.high->setValue(most);
    // Connected after the starting values are set, as conditionsChanged uses the count label,
    // which the constructor makes later.
    for (QSpinBox *spin : {fields.low, fields.high})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &FilterDialog::conditionsChanged);
    auto *row = new QHBoxLayout;
    row->addWidget(fields.low);
    row->addWidget(new QLabel(QStringLiteral("至")));
    row->addWidget(fields.high);
    row->addStretch();
    form->addRow(label, row);
    return fields;
}

// Hands back the line and, through message, the hidden label below it where typedNumbers shows the
// fault.
QLineEdit *FilterDialog::addNumbers(QFormLayout *form, const QString &label, const char *name,
                                    QLabel **message)
{
    auto *line = new QLineEdit;
    line->setObjectName(QLatin1String(name));
    line->setPlaceholderText(QStringLiteral("号码，空格分隔"));
    *message = new QLabel;
    (*message)->setObjectName(QLatin1String(name) + QStringLiteral("Error"));
    (*message)->setStyleSheet(QStringLiteral("color: #b00000"));
    (*message)->hide();
    auto *column = new QVBoxLayout;
    column->addWidget(line);
    column->addWidget(*message);
    form->addRow(label, column);
    connect(line, &QLineEdit::textChanged, this, &FilterDialog::conditionsChanged);
    return line;
}

// Updates the message at each call, hiding it when there is no fault, and fills numbers even when
// it returns false; the caller has to look at the result before relying on them.
bool FilterDialog::typedNumbers(QLineEdit *line, QLabel *message, lorvik::NumberSet *numbers) const
{
    const lorvik::NumbersParse parsed = lorvik::parseNumbers(line->text().toStdString());
    const QString fault = lorvik::faultText(parsed.fault);
    message->setText(fault);
    message->setVisible(!fault.isEmpty());
    *numbers = lorvik::NumberSet::of(parsed.numbers);
    return !parsed.fault;
}

// Reading the two number lines also refreshes their messages. Their results are dropped here;
// countNow has checked both lines before it calls this.
lorvik::TicketFilter FilterDialog::filter() const
{
    const auto span = [](const SpanFields &fields) {
        return lorvik::Span{fields.low->value(), fields.high->value()};
    };
    lorvik::TicketFilter filter;
    filter.sum = span(sum);
    filter.odd = span(odd);
    filter.big = span(big);
    for (int i = 0; i < 4; ++i)
        filter.zones[size_t(i)] = span(zones[i]);
    filter.longestRun = span(run);
    filter.tails = span(tails);
    filter.ac = span(ac);
    typedNumbers(required, requiredError, &filter.required);
    typedNumbers(excluded, excludedError, &filter.excluded);
    return filter;
}

// Raising the generation at once, and not first in countNow, outdates the running count for the
// length of the pause.
void FilterDialog::conditionsChanged()
{
    ++*generation;
    count->setText(QStringLiteral("正在计算…"));
    pause->start();
}

void FilterDialog::countNow()
{
    lorvik::NumberSet unused;
    // A single & evaluates both sides, so both lines get their messages; && would skip the second
    // when the first is wrong.
    const bool typedWell = typedNumbers(required, requiredError, &unused) &
                           typedNumbers(excluded, excludedError, &unused);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(typedWell);
    // No new generation is needed here: the edit that led to this call has already raised it, so
    // no older result can overwrite the text.
    if (!typedWell) {
        count->setText(QString::fromUtf8(lorvik::text::kCorrectNumbersFirst));
        return;
    }
    // The first count gets 1; an edit makes it 2, and the count after the pause gets 3. While
    // counted is 1 and the generation 2, the result of the first is ignored.
    const int mine = ++*generation;
    counted = mine;
    const lorvik::TicketFilter conditions = filter();
    // The worker gets copies of all it uses and never touches the dialog. A superseded count,
    // which the watcher no longer follows and the destructor does not wait for, can therefore end
    // on its own.
    counting.setFuture(QtConcurrent::run(
        [pool = pool, playType = playType, conditions, generation = generation, mine] {
            Superseded progress(generation, mine);
            return lorvik::countFiltered(pool, playType, conditions, &progress);
        }));
}
