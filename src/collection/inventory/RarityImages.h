// RarityImages and RaritySprites: a card's further pictures that change with the hero's rarity.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace UI {

struct RaritySprites {
    Platform::Ui::Sprite Target;
    std::string Rarity;

    bool CheckRarity(std::string const& word) const { return Rarity == word; }
    Platform::Ui::Sprite GetSprite() const { return Target; }
};

// The first variant of the hero's rarity is shown on Target; none matching leaves it as it is.
struct RarityImages {
    Platform::Engine::Ref<Platform::Ui::Image> Target;
    std::vector<RaritySprites> Variants;
};

} // namespace UI
