// CultureStringOrder: the order in which a player of a language expects words to be sorted.
#pragma once

#include <string_view>

namespace UI {

// Language numbers are those of the settings: Russian 0, English 1, Chinese 2. Letters compare
// without regard to case first (a case difference decides only between otherwise equal words,
// lower case first); spaces and punctuation come before digits, digits before letters; "ё"
// follows "е". A Russian player sees Cyrillic words before Latin ones, any other player Latin
// first. Letters outside the Latin and Cyrillic alphabets follow both, by code point.
class CultureStringOrder {
public:
    // Negative, zero or positive as `a` sorts before, with or after `b`; zero only for equal texts.
    static int Compare(std::string_view a, std::string_view b, int language);
};

} // namespace UI
