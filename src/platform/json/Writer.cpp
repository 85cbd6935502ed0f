// Writer: number formatting and string escaping.
#include "platform/json/Writer.h"

#include <charconv>
#include <cmath>

namespace Platform::Json {

// Formats scalars as JSON tokens and appends them to the writer's one output string, so call order
// is document order. Numbers go through std::to_chars into a stack buffer, which ignores the
// locale. The longest 64-bit integer takes 20 characters, so the 24-byte buffers cannot overflow
// and the error code goes unchecked.
void Writer::Integer(std::int64_t value)
{
    char buffer[24];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, end);
}

void Writer::Unsigned(std::uint64_t value)
{
    char buffer[24];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, end);
}

void Writer::Double(double value)
{
    // JSON has no literal for NaN or the infinities, so they go out as quoted strings.
    if (std::isnan(value)) {
        _out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        _out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[32];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string_view const text(buffer, static_cast<std::size_t>(end - buffer));
    _out += text;
    // 3.0 formats as "3" and becomes "3.0", while "1e+20" already reads as a floating-point number
    // and stays.
    if (text.find_first_of(".e") == std::string_view::npos)
        _out += ".0";
}

void Writer::String(std::string_view value)
{
    static constexpr char Hex[] = "0123456789abcdef";
    _out.push_back('"');
    // Start of the text not yet copied; unescaped stretches are appended whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up don't compare as negative and get escaped.
        auto const c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        _out.append(value.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            _out += "\\\"";
            break;
        case '\\':
            _out += "\\\\";
            break;
        case '\n':
            _out += "\\n";
            break;
        case '\r':
            _out += "\\r";
            break;
        case '\t':
            _out += "\\t";
            break;
        case '\b':
            _out += "\\b";
            break;
        case '\f':
            _out += "\\f";
            break;
        default:
            _out += "\\u00";
            _out.push_back(Hex[c >> 4]);
            _out.push_back(Hex[c & 0xF]);
        }
    }
    _out.append(value.data() + run, value.size() - run);
    _out.push_back('"');
}

} // namespace Platform::Json
