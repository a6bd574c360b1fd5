#ifndef LORVIK_CORE_PLAN_PARSE_H
#define LORVIK_CORE_PLAN_PARSE_H

#include "core/plan/numberset.h"
#include "core/random/random.h"
#include "core/text/fault.h"

#include <string_view>
#include <vector>

namespace lorvik
{

// Numbers as a player types them (UTF-8), with any separators: "3 11,25;40" and "03 11 25 40" are
// the same. Letters and digits of any script make tokens; spaces, punctuation and symbols separate
// them. The fault names the first token at fault ("“81”超出01–80", "“17”重复", "“ab”不是号码");
// the numbers are valid only without one.
struct NumbersParse {
    std::vector<int> numbers;  // in the order typed
    Fault fault;
};
NumbersParse parseNumbers(std::string_view text);

// A draw: exactly 20 distinct numbers of 01 .. 80. Faults read
// "开奖号码须为20个不同的01–80之间的数字：“81”超出范围", "…：“17”重复", "…：只有19个",
// "…：有21个".
struct DrawParse {
    NumberSet draw;
    Fault fault;
};
DrawParse parseDraw(std::string_view text);

// `count` distinct numbers of 01 .. 80, drawn uniformly.
NumberSet randomNumbers(Random &random, int count);
NumberSet randomDraw(Random &random);

namespace detail
{
// Whether a code point belongs to a token: a letter or a digit of any script.
bool isTokenCodePoint(char32_t c);
}  // namespace detail

}  // namespace lorvik

#endif
