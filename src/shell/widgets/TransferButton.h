// TransferButton: a tappable object inside a carousel that passes its press on to the carousel.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"
#include "shell/widgets/SwipeContent.h"

namespace UI {

// A tap (a click less than 10 units from the press) raises _events; drags go on to the carousel.
class TransferButton final : public Platform::Engine::Cloneable<TransferButton>,
                             public Platform::Ui::IPointerDownHandler,
                             public Platform::Ui::IPointerClickHandler {
public:
    Platform::Ui::UiEvent<> _events;
    Platform::Engine::Ref<SwipeContent> _transfer;
    Platform::Ui::Vector2 _pos;

    void SetSwipeContent(SwipeContent& swipe) { _transfer = &swipe; }

    void OnPointerDown(Platform::Ui::PointerEventData& data) override
    {
        _pos = data.Position;
        if (auto* transfer = _transfer.Get())
            transfer->OnPointerDown(data);
    }
    void OnPointerClick(Platform::Ui::PointerEventData& data) override
    {
        if (auto* transfer = _transfer.Get())
            transfer->OnPointerUp(data);
        if (Platform::Ui::Vector2::Distance(data.Position, _pos) < 10)
            _events.Invoke();
    }

    void RemapReferences(Platform::Engine::CloneMap const& map) override { map.Remap(_transfer); }
};

} // namespace UI
