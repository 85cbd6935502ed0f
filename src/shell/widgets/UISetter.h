// UISetter: fits the screen to the device's safe area (a notch) when the screen is created.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace UI {

// With a notch of height d: the safe-area dependants get a top offset of -d (their right offset
// becomes their left one) and the top elements move down by d; without one the top elements move
// down by 24. The bottom elements always move up by 18.
class UISetter final : public Platform::Engine::Cloneable<UISetter> {
public:
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> TopElements;
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> BottomElements;
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> DependersOfSafeArea;

    // Screen height minus the safe area's height, in canvas units (a desktop window has none).
    static float& NotchHeight();

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        for (auto* list : { &TopElements, &BottomElements, &DependersOfSafeArea })
            for (auto& ref : *list)
                map.Remap(ref);
    }

protected:
    void Awake() override;
};

} // namespace UI
