// Layout: placing objects by anchors: at a point of the parent, stretched over it, along an edge.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Runeholm::UiKit {

// Margins from the parent's edges, in canvas units.
struct Insets {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    static constexpr Insets All(float margin) { return { margin, margin, margin, margin }; }
};

// Named anchor points (x, y as fractions of the parent; y grows upwards).
namespace Anchor {
inline constexpr Platform::Ui::Vector2 TopLeft { 0, 1 };
inline constexpr Platform::Ui::Vector2 Top { 0.5f, 1 };
inline constexpr Platform::Ui::Vector2 TopRight { 1, 1 };
inline constexpr Platform::Ui::Vector2 Left { 0, 0.5f };
inline constexpr Platform::Ui::Vector2 Center { 0.5f, 0.5f };
inline constexpr Platform::Ui::Vector2 Right { 1, 0.5f };
inline constexpr Platform::Ui::Vector2 BottomLeft { 0, 0 };
inline constexpr Platform::Ui::Vector2 Bottom { 0.5f, 0 };
inline constexpr Platform::Ui::Vector2 BottomRight { 1, 0 };
} // namespace Anchor

// An object of a fixed size at one anchor point of its parent, its pivot on that point; the
// position is the offset from it.
Platform::Engine::GameObject& Anchored(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent,
    Platform::Ui::Vector2 anchor, Platform::Ui::Vector2 position, Platform::Ui::Vector2 size);
// An object stretched over its parent, inset by the margins.
Platform::Engine::GameObject& Stretched(
    Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent, Insets insets = {});
// A band across the parent's top (or bottom) edge: the parent's width less the side margins,
// `height` tall, `offset` from the edge.
Platform::Engine::GameObject& TopBand(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent,
    float height, float offset = 0, float sideMargin = 0);
Platform::Engine::GameObject& BottomBand(Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& parent,
    float height, float offset = 0, float sideMargin = 0);

// A root object with a canvas (drawn above those of lower sort order).
Platform::Engine::GameObject& ScreenCanvas(Platform::Engine::Engine& engine, std::string name, int sortOrder = 0);
// A scene's picture behind everything: it keeps its proportions and covers the whole window.
Platform::Engine::GameObject& Backdrop(Platform::Engine::Engine& engine, Platform::Engine::GameObject& root, char const* sprite);

} // namespace Runeholm::UiKit
