// LineEscape: text kept on one line with tabs free as separators (preference files, helper pipes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Text {

// Backslash, tab, line feed and carriage return become \\ \t \n \r, so the result holds none of
// the last three and a line may split its fields at raw tabs.
inline void AppendEscapedLine(std::string& out, std::string_view text)
{
    for (char const c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

inline std::string EscapeLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscapedLine(out, text);
    return out;
}

// The reverse; nothing for a backslash that ends the text or starts an escape we never write.
inline std::optional<std::string> UnescapeLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace Platform::Text
