// CardGalleryPage: the gallery's page of hero cards in their states, over a race filter.
#pragma once

#include "platform/engine/Engine.h"

namespace Runeholm::App {

// Eight sample heroes without a server: plain, grey (blocked), on an expedition, held by the
// marketplace, with the feed value, and with a battle number of each sign; the race buttons
// above them filter and sort the grid as the collection does.
class CardGalleryPage {
public:
    static void Build(Platform::Engine::Engine& engine);
};

} // namespace Runeholm::App
