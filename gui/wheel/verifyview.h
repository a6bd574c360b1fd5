#ifndef LORVIK_VERIFYVIEW_H
#define LORVIK_VERIFYVIEW_H

#include "core/wheel/verify.h"
#include "gui/common/resultview.h"

#include <QString>

class QTableWidget;

// A list of tickets checked against a promise: the verdict, then the first cases that fail.
class VerifyView : public ResultView
{
public:
    VerifyView(QTableWidget *table, std::int64_t tickets, lorvik::WheelVerdict verdict,
               QString repaired = QString());
    StatusTexts build() override;

private:
    QTableWidget *table;
    std::int64_t tickets;
    lorvik::WheelVerdict verdict;
    QString repaired;  // what 修补 did, when it ran
};

#endif
