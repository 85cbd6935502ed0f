// HeroArt: procedural pictures (hero portraits, battle difficulty and package icons), deterministic.
#pragma once

#include "realm/assets/PngEncoder.h"

#include <string>

namespace Realm::Assets {

class HeroArt {
public:
    static Image Portrait(std::string const& name, std::string const& race, std::string const& rarity, int evoLevel, double multiplier, int size);
    // A round emblem from a key (difficulty name or package id) and a strength 0..1.
    static Image Emblem(std::string const& key, double strength, int size);
};

} // namespace Realm::Assets
