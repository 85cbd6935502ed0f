// ParentHeightResizer: keeps the parent as high as this object plus paddings.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstdint>

namespace UI {

// Each frame sets the parent's height from this object's own height and the two paddings, doing
// nothing when either rectangle is absent.
class ParentHeightResizer final : public Platform::Engine::Cloneable<ParentHeightResizer> {
public:
    std::int32_t _topPadding = 0;
    std::int32_t _bottomPadding = 0;

protected:
    void Update(double) override
    {
        auto const* own = GetComponent<Platform::Ui::RectTransform>();
        auto* parentObject = GetGameObject().Parent();
        auto* parent = parentObject ? Platform::Ui::RectTransform::Of(*parentObject) : nullptr;
        if (!own || !parent)
            return;
        // The own height is cut to a whole number before the paddings are added: 100.7 with
        // paddings 10 and 5 gives 115.
        float const height = static_cast<float>(static_cast<std::int32_t>(own->Size().Y) + _topPadding + _bottomPadding);
        if (parent->Size().Y != height)
            parent->SetHeight(height);
    }
};

} // namespace UI
