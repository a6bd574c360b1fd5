/*
 * Converts between UTF-8 bytes and code points, one at a time. The reader checks strictly and
 * moves on by at least one byte even on bad input, so a loop over a text ends; the writer picks
 * the shortest form by the size of the code point.
 */
#include "core/text/utf8.h"

namespace lorvik::text
{

// `at` must be below text.size(), because the lead byte is read before any length check.
char32_t readCodePoint(std::string_view text, std::size_t &at, bool &valid)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 1) {
        ++at;
        valid = true;
        return lead;
    }
    char32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // The length is checked first, so the loop below never reads past the end.
    valid = length > 0 && at + std::size_t(length) <= text.size();
    for (int i = 1; valid && i < length; ++i) {
        valid = (byte(at + std::size_t(i)) & 0xC0) == 0x80;
        c = (c << 6) | (byte(at + std::size_t(i)) & 0x3F);
    }
    // The least code point each length may hold, indexed by length, which rejects overlong forms:
    // C0 80 decodes to 0, below 0x80.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    at += valid ? std::size_t(length) : 1;
    return valid ? c : lead;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+4E2D becomes E4 B8 AD: the top 4 bits, then two groups of 6.
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace lorvik::text
