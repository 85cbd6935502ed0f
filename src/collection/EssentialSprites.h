// EssentialSprites: the pictures of one kind of essence, looked up by its type.
#pragma once

#include "collection/EssentialType.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace UI {

struct EssentialSprites {
    EssentialType Type = EssentialType::common;
    Platform::Ui::Sprite Icon;
    Platform::Ui::Sprite PackIcon;
    Platform::Ui::Sprite PackIconBg;

    // The first entry of the type, or nullptr.
    static EssentialSprites const* Find(std::vector<EssentialSprites> const& list, EssentialType type)
    {
        for (auto const& entry : list)
            if (entry.Type == type)
                return &entry;
        return nullptr;
    }
};

} // namespace UI
