/*
 * Works out how a text's bytes are encoded and hands the text on as UTF-8, or prepares a piece of
 * it for quoting in a fault. The byte order mark decides first, and counting zero bytes is the
 * fallback. The converting constructor and the size estimate share that one decision, so a size
 * checked from the head agrees with the later conversion when both see the same leading bytes.
 * Damaged input becomes U+FFFD and does not stop the work.
 */
#include "core/files/encoding.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// How a text is written: the length of its byte order mark, and whether it is UTF-16 and which
// way round.
struct Encoding {
    std::size_t markLength = 0;
    bool utf16 = false;
    bool bigEndian = false;
};

// UTF-16 without its mark, from the zero bytes of its first units: most units hold a zero byte,
// all on the same side.
Encoding unmarkedEncoding(std::string_view bytes)
{
    constexpr std::size_t kSample = 4096;
    const std::size_t units = std::min(bytes.size(), kSample) / 2;
    std::size_t zeros[2] = {0, 0};  // at even and at odd offsets
    // Stopping at 2 * units leaves out an odd last byte, so both sides are counted over equally
    // many bytes.
    for (std::size_t i = 0; i < 2 * units; ++i)
        zeros[i % 2] += bytes[i] == '\0';
    // At least half the units need a zero on one side, with at most a sixteenth as many on the
    // other. "12 3" in little-endian has 4 units, 4 odd zeros and no even ones, so it passes;
    // bytes that are all zero fail both ways and stay unconverted.
    const auto mostly = [&](std::size_t many, std::size_t few) {
        return units >= 2 && 2 * many >= units && 16 * few <= many;
    };
    if (mostly(zeros[1], zeros[0]))
        return {0, true, false};
    if (mostly(zeros[0], zeros[1]))
        return {0, true, true};
    return {};
}

Encoding encodingOf(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return {3, false, false};
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return {2, true, false};
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return {2, true, true};
    return unmarkedEncoding(bytes);
}

bool isHidden(char32_t c)
{
    // Tab and line breaks fall under 0x20 too, so they are also replaced.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

std::string visibleText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t from = at;
        bool valid = false;
        const char32_t c = text::readCodePoint(utf8, at, valid);
        if (!valid || isHidden(c))
            text::appendUtf8(out, 0xFFFD);
        else
            out += utf8.substr(from, at - from);
    }
    return out;
}

bool isUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        bool valid = false;
        text::readCodePoint(bytes, at, valid);
        if (!valid)
            return false;
    }
    return true;
}

std::string shortText(std::string_view utf8, std::size_t mostBytes, int mostUnits)
{
    utf8 = utf8.substr(0, mostBytes);
    std::string out;
    int units = 0;
    for (std::size_t i = 0; i < utf8.size() && units < mostUnits;) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // A stray continuation byte gets length 2 here, and the isUtf8 check then rejects it.
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + length > utf8.size() || !isUtf8(utf8.substr(i, length))) {
            text::appendUtf8(out, 0xFFFD);
            ++units;
            // A character cut by the end gives one U+FFFD for its whole remainder; other bad input
            // advances one byte, so a good character right after it is kept.
            i = i + length > utf8.size() ? utf8.size() : i + 1;
            continue;
        }
        units += length == 4 ? 2 : 1;
        // With 11 of 12 units used, a four-byte character would make 13, so it is left out whole.
        if (units > mostUnits)
            break;
        out += utf8.substr(i, length);
        i += length;
    }
    return out;
}

std::string utf8OfUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size() / 2 * 3 / 2);
    char32_t high = 0;  // a high surrogate waiting for its low one
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t a = static_cast<unsigned char>(bytes[i]);
        const char32_t b = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = bigEndian ? a << 8 | b : b << 8 | a;
        const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
        const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high != 0) {
            if (isLow) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                text::appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                continue;
            }
            // Only the waiting surrogate is replaced; the current unit is still handled below and
            // may itself be a high one.
            text::appendUtf8(out, 0xFFFD);
            high = 0;
        }
        if (isHigh)
            high = unit;
        else
            text::appendUtf8(out, isLow ? 0xFFFD : unit);
    }
    if (high != 0 || i < bytes.size())
        text::appendUtf8(out, 0xFFFD);  // a character cut short by the end
    return out;
}

FileText::FileText(std::string_view bytes)
{
    const Encoding encoding = encodingOf(bytes);
    bytes.remove_prefix(encoding.markLength);
    if (encoding.utf16) {
        converted_ = utf8OfUtf16(bytes, encoding.bigEndian);
        text_ = converted_;
    } else {
        // No copy is made, so the caller's bytes must outlive this object.
        text_ = bytes;
    }
}

TextSize textSize(std::int64_t size, std::string_view head)
{
    const Encoding encoding = encodingOf(head);
    TextSize result;
    result.fileBytes = size - std::int64_t(encoding.markLength);
    // A 10-byte file with a two-byte mark holds 4 units, so at least 4 bytes of UTF-8.
    result.leastText = encoding.utf16 ? result.fileBytes / 2 : result.fileBytes;
    return result;
}

}  // namespace lorvik
