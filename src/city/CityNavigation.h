// CityNavigation: every screen of the City, in the order its main screen offers them.
#pragma once

#include "shell/ViewKey.h"

#include <span>

namespace UI::City {

// The main screen shows the entries whose screen has a template in the view map; a screen joins
// the City by giving its layout a template under its key.
class CityNavigation {
public:
    struct Entry {
        ViewKey Screen = ViewKey::None;
        char const* Caption = ""; // a phrase key
    };

    static std::span<Entry const> Entries();
};

} // namespace UI::City
