// EventSystem: turns pointer input into the handlers' events, through ray casts on the canvases.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace Platform::Engine {
class Engine;
}

namespace Platform::Ui {

class UiSystem;

// A press goes to the down handler (or, failing one, the click handler) above the hit; moving the
// pointer DragThreshold pixels starts a drag on the drag handler above the hit, which takes the
// press away from a different press object; a release over the pressed object is a click.
class EventSystem {
public:
    static constexpr float DragThreshold = 10; // window pixels

    explicit EventSystem(UiSystem& system)
        : _system(system)
    {
    }

    void Process(InputEvent const& event);
    // Every hit target under a canvas point, top-most first.
    std::vector<Engine::GameObject*> RaycastAll(Vector2 canvasPoint) const;
    Engine::GameObject* Raycast(Vector2 canvasPoint) const;

    // The handler a given event would reach from `object` (itself or an ancestor), or null.
    template<typename Handler> static Engine::GameObject* HandlerObject(Engine::GameObject* object);
    template<typename Handler, typename Call> static Engine::GameObject* Execute(Engine::GameObject* object, Call&& call);

    bool IsPointerDown(int pointer) const;
    Vector2 PointerPosition(int pointer) const;
    bool IsPointerOverTarget(int pointer) const;
    // Drops every press and drag (used when the window loses focus).
    void CancelAll();

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };
    void Down(Pointer& pointer);
    void Move(Pointer& pointer, Vector2 position, Vector2 screen);
    void Up(Pointer& pointer);
    void UpdateHover(Pointer& pointer, Engine::GameObject* hovered);

    UiSystem& _system;
    std::map<int, Pointer> _pointers;
};

} // namespace Platform::Ui

#include "platform/ui/EventHandlers.h"
#include "platform/engine/Component.h"

namespace Platform::Ui {

template<typename Handler> Engine::GameObject* EventSystem::HandlerObject(Engine::GameObject* object)
{
    for (auto* node = object; node; node = node->Parent())
        for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
            auto& component = node->ComponentAt(i);
            if (dynamic_cast<Handler*>(&component) && component.IsLive())
                return node;
        }
    return nullptr;
}

template<typename Handler, typename Call> Engine::GameObject* EventSystem::Execute(Engine::GameObject* object, Call&& call)
{
    auto* target = HandlerObject<Handler>(object);
    if (!target)
        return nullptr;
    // Handlers may change the object's components; call those present now.
    std::vector<Engine::Ref<Engine::Component>> handlers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        auto& component = target->ComponentAt(i);
        if (dynamic_cast<Handler*>(&component) && component.IsLive())
            handlers.emplace_back(&component);
    }
    for (auto& ref : handlers)
        if (auto* component = ref.Get(); component && component->IsLive())
            call(*dynamic_cast<Handler*>(component));
    return target;
}

} // namespace Platform::Ui
