// FilterUI: closes the race filter panel on a tap anywhere on screen (a drag leaves it open).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vector2.h"

namespace UI {

// Watches the primary pointer each frame while the panel is shown: a release less than
// TapDistance units (in TargetCanvas's local space, or the panel parent's) from its press hides
// the panel through its FadeContent. The pointer's state is sampled once a frame, so a press and
// its release within one frame are not seen.
class FilterUI final : public Platform::Engine::Cloneable<FilterUI> {
public:
    static constexpr float TapDistance = 10;

    Platform::Engine::Ref<Platform::Ui::RectTransform> TargetCanvas;
    Platform::Ui::Vector2 Pos;

    void RemapReferences(Platform::Engine::CloneMap const& map) override { map.Remap(TargetCanvas); }

protected:
    void OnEnable() override;
    void Update(double dt) override;

private:
    Platform::Ui::Vector2 LocalPointer() const;
    bool _wasDown = false;
    bool _pressSeen = false;
};

} // namespace UI
