#ifndef LORVIK_GAMERULES_H
#define LORVIK_GAMERULES_H

#include "core/rules/rules.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// The rules from the core, with the desktop's Qt types.
namespace lorvik
{

// Positive prizes of a play type in fen, lowest hit count first.
QVector<qint64> prizeVector(int playType);

// An amount as the tables write it, in yuan: one decimal when it is a whole number of jiao
// (530.0, 4.6), two otherwise (4995427.97).
QString yuanText(Fen amount);

// What is left of `gained` after `spent`, a loss with its minus sign: "251496.0", "-441.0".
QString netYuanText(Fen gained, Fen spent);

// A count with its digits grouped by thousands, as the slip and its views write counts: 2,002.
QString groupedText(qint64 count);

// An amount as the slip and its views write it, in yuan: digits grouped, decimals only where
// there are jiao or fen: "4,004", "4.6", "4,995,427.97".
QString amountText(Fen amount);
// The same for what is left of `gained` after `spent`, a loss with its minus sign.
QString netAmountText(Fen gained, Fen spent);

}  // namespace lorvik

#endif
