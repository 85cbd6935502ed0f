// IconBank and RaceDictionary: named icons with a race, and the board's crystal pictures per race.
#pragma once

#include "collection/FilterState.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace UI {

struct IconBank {
    std::string Name;
    FilterState Race = FilterState::None;
    Platform::Ui::Sprite Icon;
};

// The template shown when crystals of the race match belongs to the battle scene's assembly and
// is looked up there by race.
struct RaceDictionary {
    FilterState Race = FilterState::None;
    Platform::Ui::Sprite Icon;
    Platform::Ui::Sprite ShineIcon;
};

} // namespace UI
