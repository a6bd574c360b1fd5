#include "core/text/chances.h"

#include "core/text/amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lorvik::text
{

namespace
{

std::string printed(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Commas between the thousands of the whole part of a printed number.
std::string withGroups(std::string text)
{
    const size_t start = text[0] == '-' ? 1 : 0;
    const size_t point = std::min(text.find('.'), text.size());
    for (size_t i = point; i > start + 3; i -= 3)
        text.insert(i - 3, ",");
    return text;
}

// 1.87万亿, 3.5亿: three significant digits in the largest Chinese unit it reaches, 亿亿 only
// when asked for; below 10,000 the figure grouped.
std::string inUnits(double value, bool upToYiYi)
{
    struct Scale {
        double size;
        const char *name;
    };
    static const Scale scales[] = {{1e16, "亿亿"}, {1e12, "万亿"}, {1e8, "亿"}, {1e4, "万"}};
    for (const Scale &scale : scales)
        if (value >= scale.size && (upToYiYi || scale.size < 1e16)) {
            const double amount = value / scale.size;
            const int decimals = amount < 10 ? 2 : amount < 100 ? 1 : 0;
            return printed(amount, decimals) + scale.name;
        }
    return grouped(std::llround(value));
}

// "（约3.29万亿元）" for a figure of at least 10,000.
std::string reading(double value, const std::string &unit)
{
    return isLargeFigure(value) ? "（约" + inUnits(value, false) + unit + "）" : std::string();
}

}  // namespace

std::string percent(double fraction)
{
    const double value = 100 * fraction;
    if (value <= 0)
        return "0%";
    const int decimals = std::max(2, 3 - static_cast<int>(std::floor(std::log10(value))));
    return printed(value, decimals) + "%";
}

std::string chance(double value)
{
    if (value <= 0)
        return "0%";
    const double oneIn = 1 / value;
    if (oneIn < 2)  // "约 1/1" says nothing a percentage does not
        return percent(value);
    if (oneIn >= 1e8)  // a string of zeros no one reads: 约 1/1.87万亿
        return "约 1/" + inUnits(oneIn, true);
    return percent(value) + "（约 1/" + grouped(std::llround(oneIn)) + "）";
}

std::string decimal(double value, int decimals)
{
    return printed(value, decimals);
}

std::string fixed(double value, int decimals)
{
    return withGroups(printed(value, decimals));
}

std::string yuanFigure(double yuan)
{
    std::string text = fixed(yuan, 2);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, ".00") == 0)
        text.resize(text.size() - 3);
    else if (text.back() == '0')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

bool isLargeFigure(double value)
{
    return value >= 1e4;
}

std::string largeFigure(double value, const std::string &unit)
{
    return fixed(value, 0) + " " + unit + reading(value, unit);
}

std::string largeAmount(Fen amount)
{
    return text::amount(amount) + " 元" + reading(yuanValue(amount), "元");
}

}  // namespace lorvik::text
