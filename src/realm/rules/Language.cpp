// Language: Accept-Language matching.
#include "realm/rules/Language.h"

#include <cctype>

namespace Realm::Rules {

// Takes only the first tag of the header, cut at the first comma or semicolon, drops its spaces
// and lower-cases it, then matches it against known tags. Later tags and their weights are
// ignored, so "zh-TW;q=0.9,en" is compared as "zh-tw" and gives ChineseTraditional.
Language LanguageFromHeader(std::string_view header)
{
    std::string first;
    for (char c : header.substr(0, header.find_first_of(",;")))
        if (c != ' ')
            first.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (first.rfind("ru", 0) == 0)
        return Language::Russian;
    // The traditional tags must be tested before the general "zh" prefix below, which would
    // otherwise claim them.
    if (first == "zh-cht" || first == "zh-hant" || first == "zh-tw" || first == "zh-hk")
        return Language::ChineseTraditional;
    if (first.rfind("zh", 0) == 0)
        return Language::ChineseSimplified;
    return Language::English;
}

char const* Localized::In(Language language) const
{
    switch (language) {
    case Language::Russian:
        return ru;
    case Language::ChineseSimplified:
        return zhs;
    case Language::ChineseTraditional:
        return zht;
    case Language::English:
        break;
    }
    return en;
}

} // namespace Realm::Rules
