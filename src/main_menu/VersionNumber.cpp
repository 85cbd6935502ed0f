// VersionNumber: parsing and text of dotted versions.
#include "main_menu/VersionNumber.h"

#include <cctype>
#include <limits>

namespace Runeholm::UI::MainMenu {

// Reads dotted versions into four numeric slots and writes them back as text. Parse trims blanks,
// then takes one run of digits per turn; ToString writes the slots up to the first missing one.
std::optional<VersionNumber> VersionNumber::Parse(std::string const& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;

    VersionNumber version;
    // -1 marks a missing part: it sorts below 0 and ends the text in ToString.
    version._parts = { -1, -1, -1, -1 };
    std::size_t count = 0;
    std::size_t at = begin;
    for (;;) {
        std::size_t digitsEnd = at;
        long long value = 0;
        while (digitsEnd < end && std::isdigit(static_cast<unsigned char>(text[digitsEnd]))) {
            value = value * 10 + (text[digitsEnd] - '0');
            // Checked after each digit, so value cannot overflow however long the run is;
            // 2147483648 is refused.
            if (value > std::numeric_limits<int>::max())
                return std::nullopt;
            ++digitsEnd;
        }
        // Refuses an empty part, as in "1..2", "1." or blank text, and a fifth part before it is
        // written past the array.
        if (digitsEnd == at || count == 4)
            return std::nullopt;
        version._parts[count++] = value;
        if (digitsEnd == end)
            break;
        if (text[digitsEnd] != '.')
            return std::nullopt;
        at = digitsEnd + 1;
    }
    if (count < 2)
        return std::nullopt;
    return version;
}

std::string VersionNumber::ToString() const
{
    std::string text;
    for (long long part : _parts) {
        if (part < 0)
            break;
        if (!text.empty())
            text += '.';
        text += std::to_string(part);
    }
    return text;
}

} // namespace Runeholm::UI::MainMenu
