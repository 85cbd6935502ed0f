// Refresher: resets a screen: shows and hides panels, clears filters, sets buttons, raises an event.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"
#include "shell/widgets/ButtonScr.h"

#include <vector>

namespace UI {

// Holds the lists that describe a screen's resting state and applies them through Refresh.
// RemapReferences covers the same lists, so a copy can point at its own objects.
class Refresher final : public Platform::Engine::Cloneable<Refresher> {
public:
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> _show;
    // Handled after _show, so an object in both lists is first switched on, then told to hide.
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> _hide;
    // Components implementing IRaceFilter.
    std::vector<Platform::Engine::Ref<Platform::Engine::Component>> _filters;
    // A button with any target already on ignores the press.
    std::vector<Platform::Engine::Ref<ButtonScr>> _buttonsPressed;
    // A button with any target not on ignores the release.
    std::vector<Platform::Engine::Ref<ButtonScr>> _buttonsUnpressed;
    Platform::Ui::UiEvent<> _event;

    void Refresh();

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        for (auto* list : { &_show, &_hide })
            for (auto& ref : *list)
                map.Remap(ref);
        for (auto& ref : _filters)
            map.Remap(ref);
        for (auto* list : { &_buttonsPressed, &_buttonsUnpressed })
            for (auto& ref : *list)
                map.Remap(ref);
    }
};

} // namespace UI
