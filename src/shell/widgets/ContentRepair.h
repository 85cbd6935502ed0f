// ContentRepair: puts a scroll content back at the top whenever it is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace UI {

class ContentRepair final : public Platform::Engine::Cloneable<ContentRepair> {
protected:
    void OnEnable() override
    {
        if (auto* rt = GetComponent<Platform::Ui::RectTransform>())
            rt->AnchoredPosition.Y = 0;
    }
};

} // namespace UI
