// HeroNameModel: one entry of the hero name catalogue.
#pragma once

#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Links a hero's Name to a display Title, with race and rarity alongside. All four are strings, so
// a mismatched key and member in JsonMembers would compile unnoticed.
struct HeroNameModel {
    std::string Name;
    std::string Race;
    std::string Rarity;
    std::string Title;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("name", &HeroNameModel::Name), Field("race", &HeroNameModel::Race), Field("rarity", &HeroNameModel::Rarity),
            Field("title", &HeroNameModel::Title));
    }
};

} // namespace Data::Models
