#ifndef LORVIK_CORE_FILES_ENCODING_H
#define LORVIK_CORE_FILES_ENCODING_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lorvik
{

// Turns bytes that are no UTF-8 into UTF-8, or gives nothing. The standard library knows no
// GB18030, in which Chinese spreadsheet programs write, so each front end passes its own.
using LegacyDecoder = std::function<std::optional<std::string>(std::string_view)>;

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The start of a text as a fault quotes it: at most `mostBytes` of UTF-8 (a character cut there
// becomes U+FFFD), and of those at most `mostUnits` UTF-16 units, as many as an editor counts.
std::string shortText(std::string_view utf8, std::size_t mostBytes, int mostUnits);

// The text with every control character (C0, DEL, C1) and every invisible mark that turns or
// hides text (bidi controls, zero-width characters) as U+FFFD, so that a fault quoting it shows
// where they are and cannot be turned around by them. Bytes that are no UTF-8 become U+FFFD too.
std::string visibleText(std::string_view utf8);

// UTF-16 after its byte order mark as UTF-8. An unpaired surrogate and an odd last byte become
// U+FFFD.
std::string utf8OfUtf16(std::string_view bytes, bool bigEndian);

// The text of a file as UTF-8, after any byte order mark: UTF-8 as it is, UTF-16 (with its mark,
// either way round) converted. UTF-16 without a mark is known by its zero bytes: in text that is
// mostly digits, spaces and Latin letters every other byte is zero, the odd ones in little-endian
// and the even ones in big-endian, where UTF-8 text has none.
class FileText
{
public:
    explicit FileText(std::string_view bytes);
    FileText(const FileText &) = delete;
    FileText &operator=(const FileText &) = delete;

    std::string_view text() const { return text_; }

private:
    std::string converted_;
    std::string_view text_;
};

// What a file of `size` bytes that starts with `head` holds after its byte order mark: its bytes,
// and at least as many bytes of UTF-8 (every UTF-16 unit gives one or more). UTF-16 without a mark
// is known as FileText knows it, from as much of the head as there is.
struct TextSize {
    std::int64_t fileBytes = 0;
    std::int64_t leastText = 0;
};
TextSize textSize(std::int64_t size, std::string_view head);

}  // namespace lorvik

#endif
