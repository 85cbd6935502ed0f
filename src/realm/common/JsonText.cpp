// JsonText: escaping and number formatting.
#include "realm/common/JsonText.h"

#include <charconv>
#include <cmath>

namespace Realm {

// Appends JSON values to the end of the caller's string, leaving what is already there untouched.
// Strings are copied in unescaped stretches, broken only where a character needs an escape.
// Numbers are formatted in small stack buffers, so no locale affects them.
void JsonText::String(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    size_t run = 0; // start of the stretch that needs no escaping
    for (size_t i = 0; i < text.size(); ++i) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and be escaped as
        // control characters; as it is, they pass through unchanged.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // For a"b this flushes "a" when i is 1 and moves run to 2; the append after the loop then
        // adds "b".
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

void JsonText::Number(std::string& out, double value)
{
    // JSON has no form for NaN or infinities, so they become null.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    out.append(buffer, result.ptr);
}

void JsonText::Integer(std::string& out, std::int64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonText::Decimal(std::string& out, Amount value)
{
    out.append(value.ToString());
}

} // namespace Realm
