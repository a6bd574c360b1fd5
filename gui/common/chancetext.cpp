/*
 * Converts the core's UTF-8 texts to QString; the wording and rounding stay in the core.
 */
#include "gui/common/chancetext.h"

#include "core/text/chances.h"
#include "gui/common/gamerules.h"

namespace chancetext
{

QString percent(double fraction)
{
    return QString::fromStdString(lorvik::text::percent(fraction));
}

QString grouped(qint64 value)
{
    return lorvik::groupedText(value);
}

}  // namespace chancetext
