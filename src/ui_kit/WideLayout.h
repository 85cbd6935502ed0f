// WideLayout: places chosen parts one way on a portrait canvas and another on a wide one.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Runeholm::UiKit {

// A rectangle's anchors, pivot, position and size: one placement of a part.
struct Placement {
    Platform::Ui::Vector2 AnchorMin { 0.5f, 0.5f };
    Platform::Ui::Vector2 AnchorMax { 0.5f, 0.5f };
    Platform::Ui::Vector2 Pivot { 0.5f, 0.5f };
    Platform::Ui::Vector2 Position;
    Platform::Ui::Vector2 Size;

    // At one anchor point with the pivot on it, as RectTransform::Place.
    static Placement At(Platform::Ui::Vector2 anchor, Platform::Ui::Vector2 position, Platform::Ui::Vector2 size);
    // Centred on one anchor point (a column at a quarter of the width stays a quarter).
    static Placement CentredAt(Platform::Ui::Vector2 anchor, Platform::Ui::Vector2 position, Platform::Ui::Vector2 size);
    static Placement Of(Platform::Ui::RectTransform const& rect);
    void ApplyTo(Platform::Ui::RectTransform& rect) const;
};

// A canvas is wide when two reference columns fit side by side (a landscape window, or one
// close to square): the scene then shows its columns next to each other instead of one above
// the other. The choice is made before each frame's layout, so resizing the window switches it.
class WideLayout final : public Platform::Engine::Cloneable<WideLayout> {
public:
    static bool IsWide(Platform::Ui::Vector2 canvasSize);

    // The part keeps its current placement on a portrait canvas and takes `wide` on a wide one.
    void Add(Platform::Ui::RectTransform& part, Placement wide);
    bool Wide() const { return _wide; }

    void Start() override;
    void Update(double dt) override;
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

private:
    void Apply(bool wide);

    struct Entry {
        Platform::Engine::Ref<Platform::Ui::RectTransform> part;
        Placement narrow;
        Placement wide;
    };
    std::vector<Entry> _entries;
    bool _wide = false;
};

} // namespace Runeholm::UiKit
