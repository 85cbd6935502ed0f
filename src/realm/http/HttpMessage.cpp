// HttpRequest and HttpResponse header helpers.
#include "realm/http/HttpMessage.h"

#include <algorithm>

namespace Realm::Http {

namespace {
// Finds and sets headers by exact comparison over a list, so names must already be in lower case,
// which LowerCase provides; a found pointer is valid only until the list changes.
std::string const* Find(HeaderList const& headers, std::string_view name)
{
    for (auto const& [key, value] : headers)
        if (key == name)
            return &value;
    return nullptr;
}
} // namespace

std::string const* HttpRequest::Header(std::string_view lowerCaseName) const
{
    return Find(headers, lowerCaseName);
}

std::string const* HttpResponse::Header(std::string_view lowerCaseName) const
{
    return Find(headers, lowerCaseName);
}

void HttpResponse::SetHeader(std::string lowerCaseName, std::string value)
{
    for (auto& [key, existing] : headers)
        if (key == lowerCaseName) {
            // Overwrites the first match in place, so setting a name twice leaves one entry.
            existing = std::move(value);
            return;
        }
    headers.emplace_back(std::move(lowerCaseName), std::move(value));
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    // Shifts only A to Z, whatever the locale: "H" (72) becomes "h" (104), and other bytes stay as
    // they are.
    std::transform(
        result.begin(), result.end(), result.begin(), [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return result;
}

} // namespace Realm::Http
