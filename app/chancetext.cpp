/*
 * Turns the bet engine's numbers into the Chinese text shown to the player. Chances go through
 * chance, which picks between a percentage, odds or both and leaves the digits to percent and
 * inUnits. Large sums keep their exact grouped digits, and reading adds a rounded form in 万 or 亿
 * from 10,000 up. Nothing is kept between calls.
 */
#include "chancetext.h"

#include "core/bets/betstats.h"
#include "gamerules.h"

#include <QLocale>

#include <cmath>

namespace chancetext
{

QString percent(double fraction)
{
    const double value = 100 * fraction;
    if (value <= 0)
        return QStringLiteral("0%");
    // Four significant digits, never fewer than two decimals, so tiny chances stay non-zero.
    const int decimals = qMax(2, 3 - static_cast<int>(std::floor(std::log10(value))));
    return QString::number(value, 'f', decimals) + QStringLiteral("%");
}

QString grouped(qint64 value)
{
    return lorvik::groupedText(value);
}

QString amount(double yuan, int decimals)
{
    return QLocale(QLocale::English).toString(yuan, 'f', decimals);
}

QString amount(double yuan)
{
    // 3.00 becomes 3 and 3.50 becomes 3.5, while 3.05 stays whole. A tiny negative figure rounds
    // to -0.00, which is cut to -0 and then shown as 0.
    QString text = amount(yuan, 2);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

namespace
{

// 1.87万亿, 3.5亿: three significant digits in the largest Chinese unit it reaches, 亿亿 only
// when asked for; below 10,000 the figure grouped.
QString inUnits(double value, bool upToYiYi)
{
    struct Scale {
        double size;
        const char *name;
    };
    static const Scale scales[] = {{1e16, "亿亿"}, {1e12, "万亿"}, {1e8, "亿"}, {1e4, "万"}};
    for (const Scale &scale : scales)
        if (value >= scale.size && (upToYiYi || scale.size < 1e16)) {
            const double amount = value / scale.size;
            // 1.87 keeps two decimals, 18.7 one and 187 none.
            const int decimals = amount < 10 ? 2 : amount < 100 ? 1 : 0;
            return QString::number(amount, 'f', decimals) + QString::fromUtf8(scale.name);
        }
    return grouped(qRound64(value));
}

}  // namespace

QString chance(double value)
{
    if (value <= 0)
        return QStringLiteral("0%");
    const double oneIn = 1 / value;
    if (oneIn < 2)  // "约 1/1" says nothing a percentage does not
        return percent(value);
    if (oneIn >= 1e8)  // a string of zeros no one reads: 约 1/1.87万亿
        return QStringLiteral("约 1/%1").arg(inUnits(oneIn, true));
    return QStringLiteral("%1（约 1/%2）").arg(percent(value), grouped(qRound64(oneIn)));
}

QString outcome(int bankers, int drags, int bankerHits, int dragHits)
{
    if (bankerHits + dragHits > lorvik::kDrawn)
        return QStringLiteral("不可能出现：每期只开出20个号码");
    // Chosen numbers that must stay undrawn: with 3 bankers, 62 drags and 1 + 3 hits they are 2 +
    // 59 = 61, one more than the 60 a draw leaves out.
    const int undrawn = bankers - bankerHits + drags - dragHits;
    if (undrawn > lorvik::kNumbers - lorvik::kDrawn)
        return QStringLiteral("不可能出现：每期未开出的号码只有60个");
    const qint64 draws = lorvik::drawsWithBankerDragHits(bankers, drags, bankerHits, dragHits);
    return QStringLiteral("一期开出此结果的概率：") + chance(lorvik::chanceOfDraws(draws));
}

bool isLargeFigure(double value)
{
    return value >= 1e4;
}

namespace
{

// "（约3.29万亿元）" for a figure of at least 10,000.
QString reading(double value, const QString &unit)
{
    return isLargeFigure(value) ? QStringLiteral("（约%1%2）").arg(inUnits(value, false), unit)
                                : QString();
}

}  // namespace

QString largeFigure(double value, const QString &unit)
{
    return QLocale(QLocale::English).toString(value, 'f', 0) + QLatin1Char(' ') + unit +
           reading(value, unit);
}

QString largeAmount(lorvik::Fen amount)
{
    QString text = lorvik::yuanText(amount);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    const int whole =
        text.contains(QLatin1Char('.')) ? text.indexOf(QLatin1Char('.')) : text.size();
    // Going from right to left keeps the positions still to come valid: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (int i = whole - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    const QString yuan = QStringLiteral("元");
    return text + QLatin1Char(' ') + yuan + reading(lorvik::yuanValue(amount), yuan);
}

QString summary(const lorvik::BetSummary &summary)
{
    // One arg call fills all five places in a single pass, so the percent signs inside the
    // inserted texts are never taken for placeholders.
    return QStringLiteral("中奖概率：%1\n回本概率：%2\n每期期望中奖金额：%3元\n"
                          "每期中奖金额标准差：%4元\n返奖率：%5")
        .arg(chance(summary.winChance), chance(summary.breakEvenChance),
             QString::number(summary.expectedWinnings, 'f', 2),
             QString::number(summary.standardDeviation, 'f', 2), percent(summary.returnRate));
}

}  // namespace chancetext
