#include "gui/common/chancetext.h"

#include "core/bets/words.h"
#include "core/text/chances.h"

namespace chancetext
{

namespace
{

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace

QString percent(double fraction)
{
    return q(lorvik::text::percent(fraction));
}

QString grouped(qint64 value)
{
    return lorvik::groupedText(value);
}

QString amount(double yuan, int decimals)
{
    return q(lorvik::text::fixed(yuan, decimals));
}

QString amount(double yuan)
{
    return q(lorvik::text::yuanFigure(yuan));
}

QString chance(double value)
{
    return q(lorvik::text::chance(value));
}

QString outcome(int bankers, int drags, int bankerHits, int dragHits)
{
    return q(lorvik::outcomeText(bankers, drags, bankerHits, dragHits));
}

bool isLargeFigure(double value)
{
    return lorvik::text::isLargeFigure(value);
}

QString largeFigure(double value, const QString &unit)
{
    return q(lorvik::text::largeFigure(value, unit.toStdString()));
}

QString largeAmount(lorvik::Fen amount)
{
    return q(lorvik::text::largeAmount(amount));
}

QString summary(const lorvik::BetSummary &summary)
{
    return q(lorvik::betSummaryText(summary));
}

}  // namespace chancetext
