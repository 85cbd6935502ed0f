// Catalogue: the hero names and abilities the realm seeds, with their titles in four languages.
#pragma once

#include "realm/rules/Language.h"

#include <vector>

namespace Realm::Rules {

struct HeroNameEntry {
    char const* name; // key, also part of the hero's icon name
    char const* race;
    char const* rarity;
    char const* ability; // the ability every hero of this name has
    Localized title;
};

struct AbilityEntry {
    char const* name;
    Localized title;
    Localized description;
};

std::vector<HeroNameEntry> const& HeroNames();
std::vector<AbilityEntry> const& Abilities();

} // namespace Realm::Rules
