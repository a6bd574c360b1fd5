/*
 * Hands the core's prizes and amount texts to the widgets as Qt types, without calculating
 * anything itself. Amounts go in as fen and come out in yuan.
 */
#include "gui/common/gamerules.h"

#include "core/text/amounts.h"

namespace lorvik
{

QVector<qint64> prizeVector(int playType)
{
    // Copied element by element, since the two vectors differ in type.
    const std::vector<long long> prizes = prizesOf(playType);
    return QVector<qint64>(prizes.begin(), prizes.end());
}

QString yuanText(Fen amount)
{
    return QString::fromStdString(text::yuan(amount));
}

QString netYuanText(Fen gained, Fen spent)
{
    return QString::fromStdString(text::netYuan(gained, spent));
}

QString groupedText(qint64 count)
{
    return QString::fromStdString(text::grouped(count));
}

QString amountText(Fen amount)
{
    return QString::fromStdString(text::amount(amount));
}

QString netAmountText(Fen gained, Fen spent)
{
    return QString::fromStdString(text::netAmount(gained, spent));
}

}  // namespace lorvik
