// CultureDateNames: the month tables and the reading of the environment's culture.
#include "main_menu/CultureDateNames.h"

#include <cctype>
#include <cstdlib>

namespace Runeholm::UI::MainMenu {

namespace {

// Gives month names from one table per language. Current takes the first environment variable with
// a value, ForName cuts it down to a language code, and MonthName picks the table by that code.
// ForName admits only "ru", "zh" and "en", so MonthName can treat whatever is left as English.
constexpr char const* English[12]
    = { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December" };
constexpr char const* RussianNominative[12]
    = { "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь" };
constexpr char const* RussianGenitive[12]
    = { "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября", "декабря" };
constexpr char const* Chinese[12] = { "一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月" };

} // namespace

CultureDateNames CultureDateNames::Current()
{
    for (char const* variable : { "LC_ALL", "LC_TIME", "LANG" }) {
        char const* value = std::getenv(variable);
        // A variable set to an empty text counts as unset. The first one with a value decides,
        // even if its language is unknown: LC_ALL=C gives English although LANG may say "ru_RU".
        if (value && *value)
            return ForName(value);
    }
    return ForName("en");
}

CultureDateNames CultureDateNames::ForName(std::string const& name)
{
    std::string language;
    // Stops at the first character that is not a letter: "ru_RU.UTF-8" gives "ru". A name without
    // leading letters gives an empty code, which becomes "en" below.
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language != "ru" && language != "zh")
        language = "en";
    return CultureDateNames(language);
}

std::string CultureDateNames::MonthName(int month, bool genitive) const
{
    // Outside 1 to 12 the result is an empty text, which keeps month - 1 inside the tables.
    if (month < 1 || month > 12)
        return {};
    if (_language == "ru")
        return genitive ? RussianGenitive[month - 1] : RussianNominative[month - 1];
    if (_language == "zh")
        return Chinese[month - 1];
    return English[month - 1];
}

} // namespace Runeholm::UI::MainMenu
