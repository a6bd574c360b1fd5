/*
 * Turns the verdict on a ticket list into a sheet that SheetView shows in the table.
 */
#include "gui/wheel/verifyview.h"

#include "core/wheel/wheelsheet.h"

VerifyView::VerifyView(QTableWidget *table, std::int64_t tickets,
                       const lorvik::WheelVerdict &verdict, const QString &repaired)
    : SheetView(table, lorvik::verifySheet(tickets, verdict, repaired.toStdString()), {640})
{
}
