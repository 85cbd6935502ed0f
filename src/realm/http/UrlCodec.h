// UrlCodec: percent-decoding and the parsing of queries and form bodies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Realm::Http {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class UrlCodec {
public:
    // Decodes %XX escapes; with plusAsSpace (forms and queries) "+" becomes a blank. Returns
    // nothing for a broken escape.
    static std::optional<std::string> Decode(std::string_view text, bool plusAsSpace);
    static std::string Encode(std::string_view text);
    // "a=1&b=2" into pairs, in order; a field without "=" has an empty value. Broken escapes
    // make the whole text unreadable.
    static std::optional<FormFields> ParseForm(std::string_view text);
    // First value of a field, or null.
    static std::string const* Field(FormFields const& fields, std::string_view name);
};

} // namespace Realm::Http
