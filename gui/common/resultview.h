#ifndef LORVIK_RESULTVIEW_H
#define LORVIK_RESULTVIEW_H

#include <QString>

// What a view writes into the status bar: the three labels and the second one's tool tip.
struct StatusTexts {
    QString first;
    QString second;
    QString third;
    QString secondTip;
};

// A view of the central table: a builder that fills the table, already reset, from a computed
// value and keeps what later clicks in that table need.
class ResultView
{
public:
    virtual ~ResultView() = default;
    virtual StatusTexts build() = 0;
};

#endif
