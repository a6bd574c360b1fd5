/*
 * Keeps a scheme and, on build, renders its multiple-bet sheet into the given table, with
 * kSchemeColumns columns of equal width.
 */
#include "gui/bets/fushischemeview.h"

#include "core/bets/betsheets.h"
#include "gui/common/sheetview.h"

FushiSchemeView::FushiSchemeView(QTableWidget *table, lorvik::Scheme scheme)
    : table(table), scheme(std::move(scheme))
{
}

StatusTexts FushiSchemeView::build()
{
    SheetPlacement placement{QVector<int>(lorvik::kSchemeColumns, 100), {}};
    return renderSheet(table, lorvik::multipleSchemeSheet(scheme), placement);
}
