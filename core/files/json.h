#ifndef LORVIK_CORE_FILES_JSON_H
#define LORVIK_CORE_FILES_JSON_H

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorvik::json
{

// A value of a checked JSON text: its type and where it is written. Nothing is built: a plan
// file of millions of numbers is read where it lies.
struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    std::string_view text;
};

// Objects and arrays nest at most this deep.
constexpr int kMaxDepth = 1024;

// The text as one JSON value (RFC 8259, blanks around it), or nothing when it is not well formed,
// nests deeper than kMaxDepth, holds a number no double reaches, or has an object that names a
// key twice (keys compared as read, escapes and all).
std::optional<Value> parse(std::string_view text);

// The rest take values of a parsed text only.

// An object's members in the order written: the key as read, and the value.
std::vector<std::pair<std::string, Value>> members(const Value &object);

// An array's elements in order, until `visit` returns false.
void forEachElement(const Value &array, const std::function<bool(const Value &)> &visit);

// A number's value, a string as read (UTF-8), a boolean's.
double number(const Value &value);
std::string string(const Value &value);
bool boolean(const Value &value);

}  // namespace lorvik::json

#endif
