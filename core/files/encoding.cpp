#include "core/files/encoding.h"

#include "core/text/utf8.h"

namespace lorvik
{

namespace
{

enum class Mark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

Mark byteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return Mark::Utf8;
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return Mark::Utf16LittleEndian;
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return Mark::Utf16BigEndian;
    return Mark::None;
}

std::size_t markLength(Mark mark)
{
    return mark == Mark::None ? 0 : mark == Mark::Utf8 ? 3 : 2;
}

bool isUtf16(Mark mark)
{
    return mark == Mark::Utf16LittleEndian || mark == Mark::Utf16BigEndian;
}

}  // namespace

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
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + length > utf8.size() || !isUtf8(utf8.substr(i, length))) {
            text::appendUtf8(out, 0xFFFD);
            ++units;
            i = i + length > utf8.size() ? utf8.size() : i + 1;
            continue;
        }
        units += length == 4 ? 2 : 1;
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
                text::appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                continue;
            }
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
    const Mark mark = byteOrderMark(bytes);
    bytes.remove_prefix(markLength(mark));
    if (isUtf16(mark)) {
        converted_ = utf8OfUtf16(bytes, mark == Mark::Utf16BigEndian);
        text_ = converted_;
    } else {
        text_ = bytes;
    }
}

TextSize textSize(std::int64_t size, std::string_view head)
{
    const Mark mark = byteOrderMark(head);
    TextSize result;
    result.fileBytes = size - std::int64_t(markLength(mark));
    result.leastText = isUtf16(mark) ? result.fileBytes / 2 : result.fileBytes;
    return result;
}

}  // namespace lorvik
