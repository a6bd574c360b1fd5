#ifndef LORVIK_CHANCETEXT_H
#define LORVIK_CHANCETEXT_H

#include "gui/common/gamerules.h"

#include <QString>

namespace lorvik
{
struct BetSummary;
}

// The engine's words for chances, percentages and large figures, as the widgets take them.
namespace chancetext
{

// A chance as a percentage with four significant digits and as "约 1/N".
QString chance(double value);

// The chance of one outcome of a banker-drag bet; a multiple bet is one with no bankers.
QString outcome(int bankers, int drags, int bankerHits, int dragHits);

// Chance to win, to break even, expected winnings and return rate, one per line.
QString summary(const lorvik::BetSummary &summary);

QString percent(double fraction);

// A count with its digits grouped by thousands: 3,292,984,220,240.
QString grouped(qint64 value);

// An amount in yuan as the slip's views write it: digits grouped, the decimals only where there
// are jiao or fen ("252,000", "4.6", "-1,234.57"); `decimals` fixed for figures that are not
// amounts a draw can pay, such as means.
QString amount(double yuan);
QString amount(double yuan, int decimals);

// A large figure grouped and read in Chinese units, with its unit: 3292984220240 and "元" give
// "3,292,984,220,240 元（约3.29万亿元）". Below 10,000 the figure alone needs no reading.
bool isLargeFigure(double value);
QString largeFigure(double value, const QString &unit);

// The same for an exact amount, in yuan: every digit grouped, the decimals only when it has jiao
// or fen: "4,995,427.97 元（约500万元）".
QString largeAmount(lorvik::Fen amount);

}  // namespace chancetext

#endif
