// MsgpackValue: accessors, text form and log rendering.
#include "platform/net/signalr/MsgpackValue.h"

#include <charconv>
#include <limits>

namespace Platform::Net {

namespace {

[[noreturn]] void WrongKind(char const* wanted, MsgpackValue::Kind actual)
{
    throw MsgpackTypeError(std::string("MessagePack value is ") + ToString(actual) + ", expected " + wanted);
}

template<typename T>
void AppendNumber(std::string& out, T value)
{
    char buffer[32];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendQuoted(std::string& out, std::string const& text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static char const digits[] = "0123456789abcdef";
                out += "\\u00";
                out += digits[(c >> 4) & 0xF];
                out += digits[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

char const* ToString(MsgpackValue::Kind kind)
{
    switch (kind) {
    case MsgpackValue::Kind::Nil: return "nil";
    case MsgpackValue::Kind::Boolean: return "a boolean";
    case MsgpackValue::Kind::Integer: return "an integer";
    case MsgpackValue::Kind::Float: return "a float";
    case MsgpackValue::Kind::Text: return "a text";
    case MsgpackValue::Kind::Binary: return "binary";
    case MsgpackValue::Kind::List: return "a list";
    case MsgpackValue::Kind::Map: return "a map";
    }
    return "unknown";
}

MsgpackValue::Kind MsgpackValue::GetKind() const
{
    switch (_value.index()) {
    case 0: return Kind::Nil;
    case 1: return Kind::Boolean;
    case 2:
    case 3: return Kind::Integer;
    case 4: return Kind::Float;
    case 5: return Kind::Text;
    case 6: return Kind::Binary;
    case 7: return Kind::List;
    default: return Kind::Map;
    }
}

bool MsgpackValue::AsBoolean() const
{
    if (auto const* value = std::get_if<bool>(&_value))
        return *value;
    WrongKind("a boolean", GetKind());
}

std::int64_t MsgpackValue::AsInt64() const
{
    if (auto const* value = std::get_if<std::int64_t>(&_value))
        return *value;
    if (IsLargeUnsigned())
        throw MsgpackTypeError("MessagePack integer does not fit a signed 64-bit integer");
    WrongKind("an integer", GetKind());
}

std::uint64_t MsgpackValue::AsUInt64() const
{
    if (auto const* value = std::get_if<std::uint64_t>(&_value))
        return *value;
    if (auto const* value = std::get_if<std::int64_t>(&_value)) {
        if (*value < 0)
            throw MsgpackTypeError("MessagePack integer is negative");
        return static_cast<std::uint64_t>(*value);
    }
    WrongKind("an integer", GetKind());
}

double MsgpackValue::AsDouble() const
{
    if (auto const* value = std::get_if<double>(&_value))
        return *value;
    if (auto const* value = std::get_if<std::int64_t>(&_value))
        return static_cast<double>(*value);
    if (auto const* value = std::get_if<std::uint64_t>(&_value))
        return static_cast<double>(*value);
    WrongKind("a number", GetKind());
}

std::string const& MsgpackValue::AsText() const
{
    if (auto const* value = std::get_if<std::string>(&_value))
        return *value;
    WrongKind("a text", GetKind());
}

std::string& MsgpackValue::AsText()
{
    if (auto* value = std::get_if<std::string>(&_value))
        return *value;
    WrongKind("a text", GetKind());
}

MsgpackValue::Binary const& MsgpackValue::AsBinary() const
{
    if (auto const* value = std::get_if<Binary>(&_value))
        return *value;
    WrongKind("binary", GetKind());
}

MsgpackValue::List const& MsgpackValue::AsList() const
{
    if (auto const* value = std::get_if<List>(&_value))
        return *value;
    WrongKind("a list", GetKind());
}

MsgpackValue::List& MsgpackValue::AsList()
{
    if (auto* value = std::get_if<List>(&_value))
        return *value;
    WrongKind("a list", GetKind());
}

MsgpackValue::Map const& MsgpackValue::AsMap() const
{
    if (auto const* value = std::get_if<Map>(&_value))
        return *value;
    WrongKind("a map", GetKind());
}

MsgpackValue::Map& MsgpackValue::AsMap()
{
    if (auto* value = std::get_if<Map>(&_value))
        return *value;
    WrongKind("a map", GetKind());
}

std::string MsgpackValue::ToText() const
{
    std::string out;
    switch (_value.index()) {
    case 0: break;
    case 1: out = std::get<bool>(_value) ? "True" : "False"; break;
    case 2: AppendNumber(out, std::get<std::int64_t>(_value)); break;
    case 3: AppendNumber(out, std::get<std::uint64_t>(_value)); break;
    case 4: AppendNumber(out, std::get<double>(_value)); break;
    case 5: out = std::get<std::string>(_value); break;
    default: RenderTo(out); break;
    }
    return out;
}

std::string MsgpackValue::Render() const
{
    std::string out;
    RenderTo(out);
    return out;
}

void MsgpackValue::RenderTo(std::string& out) const
{
    switch (_value.index()) {
    case 0: out += "null"; break;
    case 1: out += std::get<bool>(_value) ? "true" : "false"; break;
    case 2: AppendNumber(out, std::get<std::int64_t>(_value)); break;
    case 3: AppendNumber(out, std::get<std::uint64_t>(_value)); break;
    case 4: AppendNumber(out, std::get<double>(_value)); break;
    case 5: AppendQuoted(out, std::get<std::string>(_value)); break;
    case 6:
        out += "bin[";
        AppendNumber(out, std::get<Binary>(_value).size());
        out += ']';
        break;
    case 7: {
        out += '[';
        bool first = true;
        for (auto const& item : std::get<List>(_value)) {
            if (!first)
                out += ',';
            first = false;
            item.RenderTo(out);
        }
        out += ']';
        break;
    }
    default: {
        out += '{';
        bool first = true;
        for (auto const& [key, item] : std::get<Map>(_value)) {
            if (!first)
                out += ',';
            first = false;
            if (key.IsText())
                AppendQuoted(out, key.AsText());
            else
                AppendQuoted(out, key.Render());
            out += ':';
            item.RenderTo(out);
        }
        out += '}';
        break;
    }
    }
}

} // namespace Platform::Net
