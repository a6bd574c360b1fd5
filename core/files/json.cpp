/*
 * Checks a JSON text completely in one pass, then reads parts of it on demand from the text
 * itself. A value is a type and its slice of the text; its items are found by walking that slice
 * again, and strings and numbers are converted when asked for. The readers test little of what
 * they read, so they rely on values that came from a successful parse or from walking such a
 * value.
 */
#include "core/files/json.h"

#include "core/files/encoding.h"
#include "core/text/utf8.h"

#include <locale>
#include <set>
#include <sstream>

namespace lorvik::json
{

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61 and gives 10.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

// The four hex digits of a \u escape at `at`, or -1.
long unitAt(std::string_view text, std::size_t at)
{
    if (at + 4 > text.size())
        return -1;
    long unit = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0)
            return -1;
        // Each digit shifts the earlier ones up four bits, so 00e9 gives 0xE9; the result is at
        // most 0xFFFF and never meets the -1 of a failure.
        unit = unit << 4 | digit;
    }
    return unit;
}

// The string between the quotes of a checked string, its escapes read; an unpaired surrogate
// becomes U+FFFD.
std::string decoded(std::string_view inner)
{
    std::string out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size();) {
        if (inner[i] != '\\') {
            out += inner[i++];
            continue;
        }
        const char c = inner[i + 1];
        i += 2;
        switch (c) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            char32_t unit = char32_t(unitAt(inner, i));
            i += 4;
            if (unit >= 0xD800 && unit <= 0xDBFF && inner.substr(i, 2) == "\\u") {
                const long low = unitAt(inner, i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (char32_t(low) - 0xDC00);
                    i += 6;
                }
            }
            text::appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
            break;
        }
        default:
            out += c;  // '"', '\\' or '/'
        }
    }
    return out;
}

// The value of a number's text, or nothing when it is beyond a double. Whole numbers of up to 15
// digits, which plans are written in, are read directly.
std::optional<double> numberValue(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Fifteen digits stay below 2^53, so each step of the sum is exact in a double. A sign, point
    // or exponent left in the digits sends the text to the stream below.
    if (digits.size() <= 15 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        double value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return negative ? -value : value;
    }
    std::istringstream in{std::string(text)};
    // The classic locale keeps the point as the decimal sign, whatever the program's global locale
    // is.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail())
        return std::nullopt;
    return value;
}

// The first character is enough to tell the types of a checked value apart; a digit or a minus
// falls to the default.
Value::Type typeAt(char c)
{
    switch (c) {
    case '{':
        return Value::Type::Object;
    case '[':
        return Value::Type::Array;
    case '"':
        return Value::Type::String;
    case 't':
    case 'f':
        return Value::Type::Bool;
    case 'n':
        return Value::Type::Null;
    default:
        return Value::Type::Number;
    }
}

// Checks a JSON text in one pass with a stack of its open objects and arrays.
class Checker
{
public:
    explicit Checker(std::string_view text) : text_(text) {}

    // Accepts exactly one value with blanks around it; "1 2" is refused because text remains after
    // the first.
    std::optional<Value> run()
    {
        skipBlanks();
        const std::size_t start = at_;
        if (!value())
            return std::nullopt;
        const std::size_t end = at_;
        skipBlanks();
        if (at_ != text_.size())
            return std::nullopt;
        return Value{typeAt(text_[start]), text_.substr(start, end - start)};
    }

private:
    struct Level {
        bool object;
        std::set<std::string> keys;
    };

    // A whole value with all it holds; false at the first fault.
    bool value()
    {
        // Each turn starts at the first character of a value. An opened object or array goes on
        // the stack and the loop goes on with its first item, so deep nesting takes no call stack.
        for (;;) {
            if (at_ >= text_.size())
                return false;
            const char c = text_[at_];
            if (c == '{' || c == '[') {
                if (levels_.size() >= std::size_t(kMaxDepth))
                    return false;
                levels_.push_back({c == '{', {}});
                ++at_;
                skipBlanks();
                // An empty object or array is closed here, the one place where a bracket may
                // follow without a value; after a comma it is refused, as in [1,].
                if (at_ < text_.size() && text_[at_] == (c == '{' ? '}' : ']')) {
                    ++at_;
                    levels_.pop_back();
                } else {
                    if (c == '{' && !key())
                        return false;
                    continue;
                }
            } else if (!scalar(c)) {
                return false;
            }
            // Close what ends here; go on after a comma.
            for (;;) {
                // A closed container is itself a finished value, so this repeats outwards: in
                // [1,[2]] the first ] pops the inner array, the second the outer, and the empty
                // stack ends the text's value.
                if (levels_.empty())
                    return true;
                skipBlanks();
                if (at_ >= text_.size())
                    return false;
                const char next = text_[at_++];
                if (next == ',') {
                    skipBlanks();
                    if (levels_.back().object && !key())
                        return false;
                    break;
                }
                if (next != (levels_.back().object ? '}' : ']'))
                    return false;
                levels_.pop_back();
            }
        }
    }

    bool scalar(char c)
    {
        if (c == '"')
            return string().has_value();
        if (c == '-' || isDigit(c))
            return number();
        // A word is matched by its letters alone; in "truex" the x is refused by whatever comes
        // next, which expects a comma, a closing bracket or the end.
        return word("true") || word("false") || word("null");
    }

    // A key of the innermost object and its colon; false for a key it has already.
    bool key()
    {
        if (at_ >= text_.size() || text_[at_] != '"')
            return false;
        const std::optional<std::string> name = string();
        if (!name)
            return false;
        if (!levels_.back().keys.insert(*name).second)
            return false;
        skipBlanks();
        if (at_ >= text_.size() || text_[at_] != ':')
            return false;
        ++at_;
        // The value loop does not skip blanks before a value, so they must be passed here.
        skipBlanks();
        return true;
    }

    // A string at the quote; its text as read.
    std::optional<std::string> string()
    {
        const std::size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Taken as unsigned, since the bytes of a UTF-8 character could be negative as plain
            // char and pass for control characters.
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c < 0x20)
                return std::nullopt;
            if (c != '\\') {
                ++at_;
                continue;
            }
            if (at_ + 1 >= text_.size())
                return std::nullopt;
            const char escaped = text_[at_ + 1];
            if (escaped == 'u') {
                if (unitAt(text_, at_ + 2) < 0)
                    return std::nullopt;
                // Only the digits are checked; surrogates without a partner are accepted here and
                // replaced in decoding.
                at_ += 6;
            } else if (std::string_view("\"\\/bfnrt").find(escaped) != std::string_view::npos) {
                at_ += 2;
            } else {
                return std::nullopt;
            }
        }
        if (at_ >= text_.size())
            return std::nullopt;
        const std::string_view inner = text_.substr(start, at_ - start);
        ++at_;
        // The bytes are checked before decoding. Outside strings only ASCII characters fit the
        // grammar, so this covers the whole text.
        if (!isUtf8(inner))
            return std::nullopt;
        return decoded(inner);
    }

    bool number()
    {
        const std::size_t start = at_;
        if (text_[at_] == '-')
            ++at_;
        if (!digits(true))
            return false;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits(false))
                return false;
        }
        if (at_ < text_.size() && (text_[at_] | 0x20) == 'e') {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            if (!digits(false))
                return false;
        }
        // A number too large for a double, such as 1e999, fails the whole parse, so reading a
        // checked number later finds a value.
        return numberValue(text_.substr(start, at_ - start)).has_value();
    }

    // One or more digits; a leading zero alone where `integer`.
    bool digits(bool integer)
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && isDigit(text_[at_]))
            ++at_;
        if (at_ == start)
            return false;
        // So 0, -0 and 0.5 pass and 01 does not, while the digits of a fraction or exponent may
        // start with zero, as in 1.05.
        return !integer || text_[start] != '0' || at_ == start + 1;
    }

    bool word(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Level> levels_;
};

// Where the checked value starting at `at` ends.
std::size_t valueEnd(std::string_view text, std::size_t at)
{
    // One depth serves both kinds of bracket, as the check has already matched them. From the
    // start of [1,"]"],2 the quoted bracket is passed over and the end is just after the array.
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Steps over the escaped character too, so \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
            if (!inString && depth == 0)
                return at + 1;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // This bracket belongs to the container around a number or word, as in 5], and is left
            // for the caller.
            if (depth == 0)
                return at;
            if (--depth == 0)
                return at + 1;
        } else if (depth == 0 && (c == ',' || isBlank(c))) {
            return at;
        }
    }
    return at;
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

// Each item of a checked object or array: the key's text (with its quotes) for an object's,
// and the value.
void forEachItem(const Value &container,
                 const std::function<bool(std::string_view key, const Value &)> &visit)
{
    const std::string_view text = container.text;
    const bool object = container.type == Value::Type::Object;
    std::size_t at = skipBlanks(text, 1);
    while (at < text.size() && text[at] != '}' && text[at] != ']') {
        std::string_view key;
        if (object) {
            const std::size_t end = valueEnd(text, at);
            key = text.substr(at, end - at);
            // In {"a" : 1} the key ends at 4, the colon is at 5 and the value starts at 7.
            at = skipBlanks(text, skipBlanks(text, end) + 1);  // past the colon
        }
        const std::size_t end = valueEnd(text, at);
        if (!visit(key, Value{typeAt(text[at]), text.substr(at, end - at)}))
            return;
        at = skipBlanks(text, end);
        if (at < text.size() && text[at] == ',')
            at = skipBlanks(text, at + 1);
    }
}

}  // namespace

std::optional<Value> parse(std::string_view text)
{
    return Checker(text).run();
}

// Keeps the members in the order of the text; nested values stay unread slices.
std::vector<std::pair<std::string, Value>> members(const Value &object)
{
    std::vector<std::pair<std::string, Value>> result;
    forEachItem(object, [&](std::string_view key, const Value &value) {
        result.emplace_back(decoded(key.substr(1, key.size() - 2)), value);
        return true;
    });
    return result;
}

// The walk stops as soon as `visit` returns false, without finding the ends of later elements.
void forEachElement(const Value &array, const std::function<bool(const Value &)> &visit)
{
    forEachItem(array, [&](std::string_view, const Value &value) { return visit(value); });
}

double number(const Value &value)
{
    return numberValue(value.text).value_or(0);
}

// The value must be a string: its first and last characters are dropped as quotes without a look
// at them.
std::string string(const Value &value)
{
    return decoded(value.text.substr(1, value.text.size() - 2));
}

// Anything but the bare word true reads as false, whatever its type.
bool boolean(const Value &value)
{
    return value.text == "true";
}

}  // namespace lorvik::json
