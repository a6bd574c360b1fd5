#ifndef LORVIK_VERIFYVIEW_H
#define LORVIK_VERIFYVIEW_H

#include "core/wheel/verify.h"
#include "gui/common/sheetview.h"

#include <QString>

class QTableWidget;

// A list of tickets checked against a promise: what 修补 did (`repaired`, when it ran), the
// verdict, then the first cases that fail.
class VerifyView : public SheetView
{
public:
    VerifyView(QTableWidget *table, std::int64_t tickets, const lorvik::WheelVerdict &verdict,
               const QString &repaired = QString());
};

#endif
