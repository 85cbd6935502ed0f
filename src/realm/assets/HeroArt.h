// HeroArt: procedural pictures (hero portraits, battle difficulty and package icons), deterministic.
#pragma once

#include "realm/assets/PngEncoder.h"

#include <string>

namespace Realm::Assets {

class HeroArt {
public:
    static Image Portrait(
        std::string const& name, std::string const& race, std::string const& rarity, int evoLevel, double multiplier, int size);
    // A painted portrait (RGBA, transparent around the figure) on a card of width x height: cropped
    // to the card's aspect about its centre, scaled, set on the race's colour. The evolution level
    // shows as frame lines and stars, a multiplier above one as a golden tint and frame; the face
    // stays the same.
    static Image PaintedCard(
        Image const& painting, std::string const& race, std::string const& rarity, int evoLevel, double multiplier, int width, int height);
    // A round emblem from a key (difficulty name or package id) and a strength 0..1.
    static Image Emblem(std::string const& key, double strength, int size);
};

} // namespace Realm::Assets
