// Language: the four catalogue languages, picked from the request's "Accept-Language".
#pragma once

#include <string>
#include <string_view>

namespace Realm::Rules {

enum class Language { English = 0, Russian = 1, ChineseSimplified = 2, ChineseTraditional = 3 };

// "ru-RU" → Russian, "zh-CHS"/"zh-Hans"/"zh-CN" → simplified, "zh-CHT"/"zh-Hant"/"zh-TW" →
// traditional; anything else, or nothing, is English ("en-EN").
Language LanguageFromHeader(std::string_view acceptLanguage);

// One text in the four languages, in the enum's order.
struct Localized {
    char const* en;
    char const* ru;
    char const* zhs;
    char const* zht;
    char const* In(Language language) const;
};

} // namespace Realm::Rules
