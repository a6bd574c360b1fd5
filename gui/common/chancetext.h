#ifndef LORVIK_CHANCETEXT_H
#define LORVIK_CHANCETEXT_H

#include <QString>
#include <QtGlobal>

// The engine's words for percentages and counts, as the widgets take them.
namespace chancetext
{

QString percent(double fraction);

// A count with its digits grouped by thousands: 3,292,984,220,240.
QString grouped(qint64 value);

}  // namespace chancetext

#endif
