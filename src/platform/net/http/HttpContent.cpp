// HttpContent: text and form bodies.
#include "platform/net/http/HttpContent.h"

namespace Platform::Net {

// Builds message bodies as bytes paired with a media type. Plain text is taken as it is and only
// gets the charset added to its type, while form fields go through FormUrlEncode one by one and
// are joined into a single string.
HttpContent HttpContent::FromString(std::string text, std::string_view mediaType)
{
    return HttpContent(std::move(text), std::string(mediaType) + "; charset=utf-8");
}

std::string FormUrlEncode(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A signed char of 0x80 or more would be negative and index outside Hex.
        auto const c = static_cast<unsigned char>(ch);
        bool const unreserved
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else if (c == ' ') {
            // A real '+' is escaped as "%2B", so the two stay distinct.
            out.push_back('+');
        } else {
            out.push_back('%');
            // High half first: the byte 0xC3 becomes "%C3".
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0xF]);
        }
    }
    return out;
}

HttpContent HttpContent::FromForm(std::vector<std::pair<std::string, std::string>> const& fields)
{
    std::string body;
    for (auto const& [name, value] : fields) {
        // Each field adds at least '=', so an empty body can only mean the first field.
        if (!body.empty())
            body.push_back('&');
        body += FormUrlEncode(name);
        body.push_back('=');
        body += FormUrlEncode(value);
    }
    return HttpContent(std::move(body), "application/x-www-form-urlencoded");
}

} // namespace Platform::Net
