// ContentSizeFitter: sizes its rectangle to what its layout group or text wants.
#pragma once

#include "platform/ui/UiComponent.h"

#include <cstdint>

namespace Platform::Ui {

class ContentSizeFitter final : public Engine::Cloneable<ContentSizeFitter, UiComponent> {
public:
    enum class FitMode : std::uint8_t { Unconstrained, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::PreferredSize;

    UiKind Kind() const override { return UiKind::ContentSizeFitter; }
    void Fit();
};

} // namespace Platform::Ui
