// CultureDateNames: month names of the cultures the game speaks, for date texts.
#pragma once

#include <string>

namespace Runeholm::UI::MainMenu {

// Russian has two forms of a month's name: the genitive one follows a day number ("3 июня"), the
// nominative one stands alone ("Июнь"). Cultures without such a difference give the same text.
class CultureDateNames {
public:
    // The culture of the user's environment (LC_ALL, LC_TIME, then LANG); English when it is none
    // of ours.
    static CultureDateNames Current();
    // "ru", "ru_RU.UTF-8", "zh-CN", "en-US", ...: the language part decides.
    static CultureDateNames ForName(std::string const& name);

    // month 1..12
    std::string MonthName(int month, bool genitive) const;
    std::string const& Language() const { return _language; }

private:
    explicit CultureDateNames(std::string language)
        : _language(std::move(language))
    {
    }
    std::string _language;
};

} // namespace Runeholm::UI::MainMenu
