#include "core/plan/parse.h"

#include "core/rules/rules.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <numeric>

namespace lorvik
{

namespace
{

enum class Problem { None, NotANumber, OutOfRange, Repeated };

struct Scan {
    std::vector<int> numbers;
    Problem problem = Problem::None;
    std::string token;  // the one at fault, shortened for the message
};

// One code point of UTF-8 from `at`, moving past it; a byte that starts no valid sequence is
// taken alone as U+FFFD.
char32_t decode(std::string_view text, size_t &at)
{
    bool valid = false;
    const char32_t c = text::readCodePoint(text, at, valid);
    return valid ? c : 0xFFFD;
}

// Spaces, punctuation and symbols of the blocks a typed or pasted list of numbers meets; the
// letters and numbers inside them (ª, ², µ, 々, 〇, circled digits, …) are left out.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr Range kSeparators[] = {
    {0x80, 0xA9},     {0xAB, 0xB1},     {0xB4, 0xB4},     {0xB6, 0xB8},     {0xBB, 0xBB},
    {0xBF, 0xBF},     {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2000, 0x206F}, {0x20A0, 0x20CF},
    {0x2100, 0x2101}, {0x2190, 0x245F}, {0x2500, 0x2775}, {0x2794, 0x2BFF}, {0x2E00, 0x2E7F},
    {0x3000, 0x3004}, {0x3008, 0x3020}, {0x3030, 0x3030}, {0x303D, 0x303F}, {0xFE10, 0xFE1F},
    {0xFE30, 0xFE6F}, {0xFEFF, 0xFEFF}, {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40},
    {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF},
};

// 1 .. 80 for a decimal number of the slip, 0 for one out of range, -1 for no number.
int valueOf(std::string_view token)
{
    if (!std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const size_t digits = token.find_first_not_of('0');
    const std::string_view significant =
        digits == std::string_view::npos ? token.substr(token.size() - 1) : token.substr(digits);
    if (significant.size() > 2)
        return 0;
    int value = 0;
    for (char c : significant)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= kNumbers ? value : 0;
}

// The token as the message quotes it: at most 12 characters, then "…".
std::string quoted(std::string_view token)
{
    constexpr int kShown = 12;
    size_t at = 0;
    for (int shown = 0; shown < kShown && at < token.size(); ++shown)
        decode(token, at);
    return std::string(token.substr(0, at)) + (at < token.size() ? "…" : "");
}

// Splits at every run of characters that are neither digits nor letters and stops at the first
// token that is no number of the slip or repeats one.
Scan scan(std::string_view text)
{
    Scan result;
    NumberSet seen;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = at;
        while (at < text.size()) {
            size_t next = at;
            if (detail::isTokenCodePoint(decode(text, next)))
                break;
            at = start = next;
        }
        while (at < text.size()) {
            size_t next = at;
            if (!detail::isTokenCodePoint(decode(text, next)))
                break;
            at = next;
        }
        if (start == at)
            break;
        const std::string_view token = text.substr(start, at - start);
        const int value = valueOf(token);
        if (value <= 0 || seen.contains(value)) {
            result.problem = value < 0    ? Problem::NotANumber
                             : value == 0 ? Problem::OutOfRange
                                          : Problem::Repeated;
            result.token = quoted(token);
            return result;
        }
        seen.insert(value);
        result.numbers.push_back(value);
    }
    return result;
}

}  // namespace

namespace detail
{

bool isTokenCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c >= 0x10000)
        return false;  // outside the basic plane: emoji and the like
    return std::none_of(std::begin(kSeparators), std::end(kSeparators),
                        [c](const Range &range) { return c >= range.first && c <= range.last; });
}

}  // namespace detail

NumbersParse parseNumbers(std::string_view text)
{
    Scan scanned = scan(text);
    NumbersParse result;
    switch (scanned.problem) {
    case Problem::None:
        result.numbers = std::move(scanned.numbers);
        break;
    case Problem::NotANumber:
        result.fault = Fault::at(Fault::Code::NumbersNotANumber, scanned.token);
        break;
    case Problem::OutOfRange:
        result.fault = Fault::at(Fault::Code::NumbersOutOfRange, scanned.token);
        break;
    case Problem::Repeated:
        result.fault = Fault::at(Fault::Code::NumbersRepeated, scanned.token);
        break;
    }
    return result;
}

DrawParse parseDraw(std::string_view text)
{
    const Scan scanned = scan(text);
    DrawParse result;
    const int count = int(scanned.numbers.size());
    switch (scanned.problem) {
    case Problem::None:
        if (count < kDrawn)
            result.fault = Fault::refusal(Fault::Code::DrawTooFew, count);
        else if (count > kDrawn)
            result.fault = Fault::refusal(Fault::Code::DrawTooMany, count);
        else
            result.draw = NumberSet::of(scanned.numbers);
        break;
    case Problem::NotANumber:
        result.fault = Fault::at(Fault::Code::DrawNotANumber, scanned.token);
        break;
    case Problem::OutOfRange:
        result.fault = Fault::at(Fault::Code::DrawOutOfRange, scanned.token);
        break;
    case Problem::Repeated:
        result.fault = Fault::at(Fault::Code::DrawRepeated, scanned.token);
        break;
    }
    return result;
}

NumberSet randomNumbers(Random &random, int count)
{
    // The first `count` places of a partial shuffle.
    int pool[kNumbers];
    std::iota(pool, pool + kNumbers, 1);
    NumberSet set;
    count = std::clamp(count, 0, kNumbers);
    for (int i = 0; i < count; ++i) {
        const int j = i + int(random.below(std::uint32_t(kNumbers - i)));
        std::swap(pool[i], pool[j]);
        set.insert(pool[i]);
    }
    return set;
}

NumberSet randomDraw(Random &random)
{
    return randomNumbers(random, kDrawn);
}

}  // namespace lorvik
