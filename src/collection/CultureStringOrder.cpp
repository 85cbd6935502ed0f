// CultureStringOrder: primary keys per letter, then case, then code points.
#include "collection/CultureStringOrder.h"

#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace UI {

namespace {

// Orders UTF-8 text by the player's language. Decoded characters become keys, and the first
// differing primary key decides; after that the shorter text goes first, and only then does case
// count. Language 0 puts Cyrillic before Latin, and other values do the reverse.
constexpr int RussianLanguage = 0;

struct Key {
    std::uint32_t Primary = 0;
    int Case = 0; // 0 lower (or caseless), 1 upper
};

// Groups, lowest first: separators and symbols, digits, the player's own alphabet, the other one,
// everything else.
constexpr std::uint32_t GroupShift = 24;

Key KeyOf(char32_t c, bool cyrillicFirst)
{
    std::uint32_t const latinGroup = cyrillicFirst ? 3 : 2;
    std::uint32_t const cyrillicGroup = cyrillicFirst ? 2 : 3;
    // The group sits above the low 24 bits and the value within them, so one integer comparison
    // orders by group first: the digit 7 becomes 0x01000007, below the letter keys, which start at
    // 0x02000000.
    auto key = [](std::uint32_t group, std::uint32_t value, int upper) { return Key { (group << GroupShift) | value, upper }; };
    if (c >= U'a' && c <= U'z')
        return key(latinGroup, c - U'a', 0);
    if (c >= U'A' && c <= U'Z')
        return key(latinGroup, c - U'A', 1);
    // е (5) and ё (6): the letters after ё move one place on.
    auto cyrillic = [](char32_t lower) -> std::uint32_t {
        if (lower == U'ё')
            return 6;
        // Unicode keeps ё outside the run from а to я, so its place is made by hand: е stays 5, ж
        // moves from 6 to 7 and я from 31 to 32.
        std::uint32_t index = lower - U'а';
        return index <= 5 ? index : index + 1;
    };
    if (c >= U'а' && c <= U'я')
        return key(cyrillicGroup, cyrillic(c), 0);
    if (c >= U'А' && c <= U'Я')
        return key(cyrillicGroup, cyrillic(c + (U'а' - U'А')), 1);
    if (c == U'ё')
        return key(cyrillicGroup, 6, 0);
    if (c == U'Ё')
        return key(cyrillicGroup, 6, 1);
    if (c >= U'0' && c <= U'9')
        return key(1, c - U'0', 0);
    // ASCII that gets this far is neither letter nor digit. Letters of neither range, such as é,
    // fall into group 4, after both alphabets.
    bool const separator = c < 0x80 || (c >= 0x2000 && c <= 0x206F) || c == 0xA0 || c == 0xAB || c == 0xBB;
    return key(separator ? 0 : 4, static_cast<std::uint32_t>(c) & 0xFFFFFF, 0);
}

} // namespace

int CultureStringOrder::Compare(std::string_view a, std::string_view b, int language)
{
    bool const cyrillicFirst = language == RussianLanguage;
    std::u32string const left = Platform::Ui::Utf8::Decode(a);
    std::u32string const right = Platform::Ui::Utf8::Decode(b);
    int caseDifference = 0;
    std::size_t const common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        Key const x = KeyOf(left[i], cyrillicFirst);
        Key const y = KeyOf(right[i], cyrillicFirst);
        if (x.Primary != y.Primary)
            return x.Primary < y.Primary ? -1 : 1;
        // Only the first case difference is kept, and lower case goes first: "aB" comes before
        // "Ab".
        if (caseDifference == 0 && x.Case != y.Case)
            caseDifference = x.Case < y.Case ? -1 : 1;
    }
    // Length outranks case: "Ab" comes before "abc" despite its capital.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    if (caseDifference != 0)
        return caseDifference;
    // Zero is returned only for identical decoded text.
    return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
}

} // namespace UI
