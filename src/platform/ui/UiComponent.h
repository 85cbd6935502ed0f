// UiComponent: the base of the toolkit's components, so a frame classifies them with one cast.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

namespace Platform::Ui {

enum class UiKind : std::uint8_t { Other, RectTransform, Canvas, Graphic, Mask, LayoutGroup, ContentSizeFitter, LayoutElement };

class UiComponent : public Engine::Component {
public:
    virtual UiKind Kind() const { return UiKind::Other; }
};

} // namespace Platform::Ui
