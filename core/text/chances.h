#ifndef LORVIK_CORE_TEXT_CHANCES_H
#define LORVIK_CORE_TEXT_CHANCES_H

#include "core/rules/rules.h"

#include <string>

// Chances, percentages and large figures in the words every front end shows, in UTF-8.
namespace lorvik::text
{

// Four significant digits, never fewer than two decimals: "25.00%", "0.0001234%".
std::string percent(double fraction);

// A chance as a percentage with "约 1/N" beside it ("1.270%（约 1/79）"); the percentage alone
// near certainty, and "约 1/1.87万亿" alone for the tiniest.
std::string chance(double value);

// A figure in yuan with its digits grouped and fixed decimals ("1,234.50"); and the same as the
// slip writes amounts, decimals only where there are jiao or fen ("252,000", "4.6").
std::string fixed(double value, int decimals);
// The same without the commas: "1234.50".
std::string decimal(double value, int decimals);
std::string yuanFigure(double yuan);

// A large figure grouped and read in Chinese units, with its unit: 3292984220240 and "元" give
// "3,292,984,220,240 元（约3.29万亿元）". Below 10,000 the figure alone needs no reading.
bool isLargeFigure(double value);
std::string largeFigure(double value, const std::string &unit);

// The same for an exact amount, in yuan: "4,995,427.97 元（约500万元）".
std::string largeAmount(Fen amount);

}  // namespace lorvik::text

#endif
