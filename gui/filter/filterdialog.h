#ifndef LORVIK_FILTERDIALOG_H
#define LORVIK_FILTERDIALOG_H

#include "core/plan/filter.h"
#include "core/plan/numberset.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <memory>

class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

// 条件过滤 over a multiple bet: a range for each condition, the numbers to keep or leave out,
// and, as they change, how many of the multiple bet's tickets remain.
class FilterDialog : public QDialog
{
    Q_OBJECT

public:
    FilterDialog(const lorvik::NumberSet &pool, int playType, QWidget *parent = nullptr);
    ~FilterDialog() override;

    lorvik::TicketFilter filter() const;

private:
    struct SpanFields {
        QSpinBox *low;
        QSpinBox *high;
    };
    SpanFields addSpan(QFormLayout *form, const QString &label, const char *name, int least,
                       int most);
    QLineEdit *addNumbers(QFormLayout *form, const QString &label, const char *name,
                          QLabel **message);
    // The typed numbers of a field, or the fault beside it; false on a fault.
    bool typedNumbers(QLineEdit *line, QLabel *message, lorvik::NumberSet *numbers) const;
    void conditionsChanged();
    void countNow();

    const lorvik::NumberSet pool;
    const int playType;
    const std::int64_t fullCount;
    SpanFields sum, odd, big, zones[4], run, tails, ac;
    QLineEdit *required;
    QLineEdit *excluded;
    QLabel *requiredError;
    QLabel *excludedError;
    QLabel *count;
    QDialogButtonBox *buttons;
    QTimer *pause;
    // The count runs beside the dialog; a newer one or the dialog's end stops the older.
    std::shared_ptr<std::atomic<int>> generation;
    int counted = 0;  // the generation of the count running
    QFutureWatcher<std::int64_t> counting;
};

#endif
