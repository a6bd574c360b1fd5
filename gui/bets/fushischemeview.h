#ifndef LORVIK_FUSHISCHEMEVIEW_H
#define LORVIK_FUSHISCHEMEVIEW_H

#include "core/bets/bet.h"
#include "gui/common/resultview.h"

class QTableWidget;

// The all-games multiple scheme: one set of covered numbers bought as a multiple bet in every
// play type at once.
class FushiSchemeView : public ResultView
{
public:
    FushiSchemeView(QTableWidget *table, lorvik::Scheme scheme);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Scheme scheme;
};

#endif
