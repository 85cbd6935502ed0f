// UrlCodec: percent-decoding and the parsing of queries and form bodies.
#include "realm/http/UrlCodec.h"

#include "platform/text/HexDigit.h"

namespace Realm::Http {

// Percent-decodes and encodes text, splits forms and looks up their fields. ParseForm cuts the raw
// text at "&" and "=" first and runs Decode on each half afterwards, so an escaped separator such
// as %26 stays inside its value. Field searches the decoded pairs in order. Nothing is shared
// between calls.
std::optional<std::string> UrlCodec::Decode(std::string_view text, bool plusAsSpace)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two characters after the "%": in "a%4" the "%" is at 1 and 1 + 2
            // reaches the size 3, so the text is refused before text[i + 2] reads past the end.
            if (i + 2 >= text.size())
                return std::nullopt;
            int high = Platform::Text::HexDigit(text[i + 1]);
            int low = Platform::Text::HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            result.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusAsSpace) {
            result.push_back(' ');
        } else {
            result.push_back(c);
        }
    }
    return result;
}

// Works byte by byte, so a UTF-8 letter of two bytes gives two escapes. A blank gives %20, not
// "+", and so decodes with either setting of plusAsSpace.
std::string UrlCodec::Encode(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    // Unsigned, as a negative char would make c >> 4 a negative index into digits.
    for (unsigned char c : text) {
        bool unreserved
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result.push_back(static_cast<char>(c));
        } else {
            result.push_back('%');
            result.push_back(digits[c >> 4]);
            result.push_back(digits[c & 15]);
        }
    }
    return result;
}

std::optional<FormFields> UrlCodec::ParseForm(std::string_view text)
{
    FormFields fields;
    while (!text.empty()) {
        size_t end = text.find('&');
        std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        if (pair.empty())
            continue;
        size_t equals = pair.find('=');
        auto name = Decode(pair.substr(0, equals), true);
        auto value = Decode(equals == std::string_view::npos ? std::string_view {} : pair.substr(equals + 1), true);
        if (!name || !value)
            return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

std::string const* UrlCodec::Field(FormFields const& fields, std::string_view name)
{
    for (auto const& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

} // namespace Realm::Http
