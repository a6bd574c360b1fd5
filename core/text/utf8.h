#ifndef LORVIK_CORE_TEXT_UTF8_H
#define LORVIK_CORE_TEXT_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvik::text
{

// The code point of UTF-8 that starts at `at`, moving `at` past it. A byte that starts no valid
// sequence (overlong, a surrogate, past U+10FFFF, cut short) is taken alone, with `valid` false.
char32_t readCodePoint(std::string_view text, std::size_t &at, bool &valid);

// The code point written as UTF-8.
void appendUtf8(std::string &out, char32_t c);

}  // namespace lorvik::text

#endif
