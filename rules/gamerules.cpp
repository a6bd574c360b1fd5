/*
 * Computes combinations, reads the paying levels of a play type from prizeTable and turns money
 * held in fen into text. Play types count from 1, while the table's rows count from 0. The text
 * functions split yuan from fen by integer division, so no rounding enters, and the net variants
 * settle the sign before they subtract.
 */
#include "gamerules.h"

namespace lorvik
{

qint64 combination(int n, int k)
{
    // Out-of-range k counts as no way to choose, so callers can sum over k without bounds checks.
    if (k < 0 || k > n)
        return 0;
    const int smaller = qMin(k, n - k);
    // Multiplicative formula: after step i the value is C(n - smaller + i, i), so every
    // division is exact; the 128-bit intermediate holds the product before it.
    unsigned __int128 value = 1;
    // C(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10; k = 0 skips the loop and gives 1.
    for (int i = 1; i <= smaller; ++i)
        value = value * static_cast<unsigned>(n - smaller + i) / static_cast<unsigned>(i);
    return static_cast<qint64>(value);
}

int levelCount(int playType)
{
    int count = 0;
    for (double prize : prizeTable[playType - 1])
        if (prize > 0)
            ++count;
    return count;
}

bool paysForNoHit(int playType)
{
    return playType >= 7;
}

int upperLevelCount(int playType)
{
    return levelCount(playType) - (paysForNoHit(playType) ? 1 : 0);
}

// Prizes come in rising hit order with unpaid hit counts left out, so an index here is not a hit
// count.
QVector<qint64> prizeVector(int playType)
{
    QVector<qint64> prizes;
    for (int hits = 0; hits < kHitColumns; ++hits)
        if (const qint64 prize = prizeFen(playType, hits); prize > 0)
            prizes.append(prize);
    return prizes;
}

QString yuanText(Fen amount)
{
    Fen yuan = amount / kFenPerYuan;
    const int fen = static_cast<int>(amount % kFenPerYuan);
    QString digits;
    do {
        digits.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(yuan % 10))));
        yuan /= 10;
    } while (yuan > 0);
    // 1205 fen reads 12.05, 1250 reads 12.5 and 1200 reads 12.0.
    const QString decimals = fen % 10 == 0 ? QString::number(fen / 10)
                                           : QStringLiteral("%1").arg(fen, 2, 10, QLatin1Char('0'));
    return digits + QLatin1Char('.') + decimals;
}

QString netYuanText(Fen gained, Fen spent)
{
    return gained >= spent ? yuanText(gained - spent) : QLatin1Char('-') + yuanText(spent - gained);
}

namespace
{

QString groupedDigits(Fen value)
{
    QString digits;
    int count = 0;
    do {
        // Tested before the digit goes in, so 123 gets no leading comma and 1234 becomes 1,234.
        if (count > 0 && count % 3 == 0)
            digits.prepend(QLatin1Char(','));
        digits.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(value % 10))));
        value /= 10;
        ++count;
    } while (value > 0);
    return digits;
}

}  // namespace

QString groupedText(qint64 count)
{
    const QString digits = groupedDigits(Fen(count < 0 ? -count : count));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString amountText(Fen amount)
{
    const QString yuan = groupedDigits(amount / kFenPerYuan);
    const int fen = static_cast<int>(amount % kFenPerYuan);
    // Whole yuan drop the decimals here, unlike in yuanText: 1200 fen reads 12.
    if (fen == 0)
        return yuan;
    return fen % 10 == 0 ? yuan + QLatin1Char('.') + QString::number(fen / 10)
                         : yuan + QStringLiteral(".%1").arg(fen, 2, 10, QLatin1Char('0'));
}

QString netAmountText(Fen gained, Fen spent)
{
    return gained >= spent ? amountText(gained - spent)
                           : QLatin1Char('-') + amountText(spent - gained);
}

// A double holds whole fen exactly only up to 2^53, so exact sums must stay in Fen.
double yuanValue(Fen amount)
{
    return static_cast<double>(amount) / kFenPerYuan;
}

}  // namespace lorvik
