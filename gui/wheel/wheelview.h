#ifndef LORVIK_WHEELVIEW_H
#define LORVIK_WHEELVIEW_H

#include "core/analysis/analysis.h"
#include "core/plan/plan.h"
#include "core/wheel/build.h"
#include "gui/common/sheetview.h"

class QTableWidget;

// A reduced bet stated plainly: its promise and how it was checked, how small a set can be, how
// often the promise has anything to keep, what the set returns per yuan, and the pool table.
class WheelView : public SheetView
{
public:
    WheelView(QTableWidget *table, const lorvik::Plan &plan, const lorvik::WheelResult &wheel,
              const lorvik::Analysis &analysis);
};

#endif
