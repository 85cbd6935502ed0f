// Binder: conversions of JSON scalars to the model's value types.
#include "platform/json/Binder.h"
#include "platform/json/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Platform::Json {

namespace Detail {

namespace {

// Converts parsed JSON values to C++ types and writes decimals and GUIDs back. Each Read overload
// chooses by the value's kind, with the numeric ones sharing ReadInteger and ReadFloating, and
// assigns its output only once the conversion has succeeded. Kinds that do not fit go to Mismatch,
// which words its message with KindName; text that does not parse throws a ConversionError quoting
// it. ParseDocument is the step before, turning raw text into the Value tree.
char const* KindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "a boolean";
    case Value::Kind::Integer:
    case Value::Kind::Unsigned:
    case Value::Kind::Number:
        return "a number";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Object:
        return "an object";
    }
    return "a value";
}

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars accepts neither leading blanks nor a plus sign, so both are removed first: " +42 "
// gives 42. For unsigned types it takes no minus either, so "-1" fails.
template<typename Int> bool ParseWhole(std::string_view text, Int& out)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Int value {};
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the whole text to be consumed: "12.5" stops at the point and is refused, not cut to
    // 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    out = value;
    return true;
}

// Integers in range, or strings holding one; numbers with a fraction or exponent are refused.
template<typename Int> void ReadInteger(Value const& value, Int& out, char const* typeName)
{
    switch (value.GetKind()) {
    case Value::Kind::Integer: {
        auto const v = value.GetInteger();
        // The std::cmp functions compare by mathematical value. With a plain < against an unsigned
        // 64-bit minimum, -1 would convert to a huge number and pass as not below 0.
        if (std::cmp_less(v, std::numeric_limits<Int>::min()) || std::cmp_greater(v, std::numeric_limits<Int>::max()))
            throw ConversionError("Value " + std::to_string(v) + " is out of range for " + typeName + ".");
        out = static_cast<Int>(v);
        return;
    }
    case Value::Kind::Unsigned: {
        auto const v = value.GetUnsigned();
        // An unsigned value cannot lie below the minimum of any integer type, so only the upper
        // bound is tested.
        if (std::cmp_greater(v, std::numeric_limits<Int>::max()))
            throw ConversionError("Value " + std::to_string(v) + " is out of range for " + typeName + ".");
        out = static_cast<Int>(v);
        return;
    }
    case Value::Kind::Number:
        throw ConversionError("Input string '" + value.Text() + "' is not a valid " + typeName + ".");
    case Value::Kind::String:
        if (ParseWhole(value.Text(), out))
            return;
        throw ConversionError("Could not convert string to " + std::string(typeName) + ": " + value.Text() + ".");
    default:
        Mismatch(typeName, value);
    }
}

template<typename Float> void ReadFloating(Value const& value, Float& out)
{
    switch (value.GetKind()) {
    case Value::Kind::Integer:
        // Large integers may be rounded here: a double holds every whole number only up to 2^53, a
        // float up to 2^24.
        out = static_cast<Float>(value.GetInteger());
        return;
    case Value::Kind::Unsigned:
        out = static_cast<Float>(value.GetUnsigned());
        return;
    case Value::Kind::Number:
    case Value::Kind::String: {
        auto const text = Trim(value.Text());
        Float v {};
        // Parses straight into the target type, so a float is rounded once and not by way of
        // double. A number too large for the type, such as "1e400" for a double, is reported as an
        // error and does not become infinity.
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            out = v;
            return;
        }
        throw ConversionError("Could not convert string to a number: " + value.Text() + ".");
    }
    default:
        Mismatch("a number", value);
    }
}

} // namespace

// Never returns normally. Callers rely on this: they have no return or fallback after it, and an
// output would otherwise stay unset without notice.
void Mismatch(char const* expected, Value const& value)
{
    throw ConversionError(std::string("Expected ") + expected + ", got " + KindName(value.GetKind()) + ".");
}

void Read(Value const& value, bool& out)
{
    switch (value.GetKind()) {
    case Value::Kind::Bool:
        out = value.GetBool();
        return;
    case Value::Kind::Integer:
        out = value.GetInteger() != 0;
        return;
    case Value::Kind::Unsigned:
        out = value.GetUnsigned() != 0;
        return;
    case Value::Kind::String: {
        auto const text = Trim(value.Text());
        auto same = [&](std::string_view word) {
            if (text.size() != word.size())
                return false;
            for (std::size_t i = 0; i < word.size(); ++i)
                if ((text[i] | 0x20) != word[i])
                    return false;
            return true;
        };
        if (same("true") || same("false")) {
            out = same("true");
            return;
        }
        throw ConversionError("String '" + value.Text() + "' was not recognized as a valid Boolean.");
    }
    default:
        Mismatch("a boolean", value);
    }
}

void Read(Value const& value, std::int32_t& out)
{
    ReadInteger(value, out, "integer");
}
void Read(Value const& value, std::uint32_t& out)
{
    ReadInteger(value, out, "unsigned integer");
}
void Read(Value const& value, std::int64_t& out)
{
    ReadInteger(value, out, "64-bit integer");
}
void Read(Value const& value, std::uint64_t& out)
{
    ReadInteger(value, out, "unsigned 64-bit integer");
}
void Read(Value const& value, double& out)
{
    ReadFloating(value, out);
}
void Read(Value const& value, float& out)
{
    ReadFloating(value, out);
}

void Read(Value const& value, std::string& out)
{
    switch (value.GetKind()) {
    // Null becomes an empty string here, whereas the other Read overloads refuse it.
    case Value::Kind::Null:
        out.clear();
        return;
    case Value::Kind::String:
    case Value::Kind::Number:
        out = value.Text();
        return;
    case Value::Kind::Integer:
        out = std::to_string(value.GetInteger());
        return;
    case Value::Kind::Unsigned:
        out = std::to_string(value.GetUnsigned());
        return;
    case Value::Kind::Bool:
        // The capitalised words can be read back as booleans, since that overload ignores case.
        out = value.GetBool() ? "True" : "False";
        return;
    default:
        Mismatch("a string", value);
    }
}

void Read(Value const& value, Decimal& out)
{
    switch (value.GetKind()) {
    case Value::Kind::Integer:
        out = Decimal(value.GetInteger());
        return;
    case Value::Kind::Unsigned:
        // Goes through text because an unsigned value may exceed the signed 64-bit range, for
        // example 9223372036854775808.
        out = Decimal::Parse(std::to_string(value.GetUnsigned()));
        return;
    case Value::Kind::Number:
    case Value::Kind::String:
        if (auto parsed = Decimal::TryParse(Trim(value.Text()))) {
            out = *parsed;
            return;
        }
        throw ConversionError("Could not convert string to decimal: " + value.Text() + ".");
    default:
        Mismatch("a number", value);
    }
}

void Read(Value const& value, Guid& out)
{
    // Mismatch throws, so the parsing below sees strings only. Unlike the numeric overloads, this
    // one does not trim the text.
    if (value.GetKind() != Value::Kind::String)
        Mismatch("a GUID string", value);
    if (auto parsed = Guid::TryParse(value.Text())) {
        out = *parsed;
        return;
    }
    throw ConversionError("Could not convert string to GUID: " + value.Text() + ".");
}

void Write(Writer& out, Decimal const& value)
{
    auto text = value.ToString();
    // Keeps a fraction on whole amounts: 5 is written as 5.0, while 12.5 stays as it is. Raw then
    // emits the text without quotes.
    if (text.find('.') == std::string::npos)
        text += ".0";
    out.Raw(text);
}

void Write(Writer& out, Guid const& value)
{
    out.String(value.ToString());
}

} // namespace Detail

// An empty result has two meanings, told apart by the error list: blank text adds nothing to it,
// malformed text adds the parser's error. Existing entries are kept, so one list can gather errors
// from several calls.
std::optional<Value> JsonSerializer::ParseDocument(std::string_view text, std::vector<JsonError>& errors)
{
    bool blank = true;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            blank = false;
            break;
        }
    if (blank)
        return std::nullopt;
    try {
        return Value::Parse(text);
    } catch (JsonError const& error) {
        errors.push_back(error);
        return std::nullopt;
    }
}

} // namespace Platform::Json
