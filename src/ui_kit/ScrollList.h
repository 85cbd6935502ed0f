// ScrollList: a masked viewport whose content the player drags up and down.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace Runeholm::UiKit {

// On the viewport (which clips and takes the pointer). The content hangs from the viewport's
// top, as wide as it; its height comes from its own layout group (a content-size fitter), and a
// vertical drag moves it between showing its top and showing its bottom, no further.
class ScrollList final : public Platform::Engine::Cloneable<ScrollList>, public Platform::Ui::IDragHandler {
public:
    // Turns the placed object into a viewport with an empty "Content" child and returns the list.
    static ScrollList& Make(Platform::Engine::Engine& engine, Platform::Engine::GameObject& viewport);

    Platform::Engine::GameObject& Content() const;
    // How far the content is scrolled: 0 shows its top.
    float Offset() const;
    void ScrollTo(float offset);
    float MaxOffset() const;

    void OnDrag(Platform::Ui::PointerEventData& data) override;
    void LateUpdate(double dt) override;
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

private:
    Platform::Engine::Ref<Platform::Ui::RectTransform> _content;
};

} // namespace Runeholm::UiKit
