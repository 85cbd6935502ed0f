// EventSystem: press, drag, release and hover, and the ray casts behind them.
#include "platform/ui/EventSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Platform::Ui {

namespace {

// Later siblings draw on top, so they are hit first; a mask hides the children outside it.
void CollectHits(Engine::GameObject& object, Rect parentRect, Vector2 point, std::vector<Engine::GameObject*>& hits)
{
    // An inactive object ends the walk here, so nothing below it can be hit either.
    if (!object.ActiveInHierarchy())
        return;
    RectTransform const* rt = nullptr;
    bool masked = false;
    bool isCanvas = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* ui = dynamic_cast<UiComponent*>(&object.ComponentAt(i));
        if (!ui)
            continue;
        switch (ui->Kind()) {
        case UiKind::RectTransform:
            rt = static_cast<RectTransform const*>(ui);
            break;
        case UiKind::Mask:
            // A disabled mask does not clip.
            masked = masked || ui->IsEnabled();
            break;
        case UiKind::Canvas:
            isCanvas = true;
            break;
        default:
            break;
        }
    }
    // A canvas fills the given rectangle even if it has a RectTransform of its own; an object
    // without one passes its parent's rectangle on to its children.
    Rect const r = isCanvas ? parentRect : rt ? RectTransform::Resolve(*rt, parentRect) : parentRect;
    if (!masked || r.Contains(point))
        for (std::size_t i = object.ChildCount(); i-- > 0;)
            CollectHits(object.Child(i), r, point, hits);
    // The object's own graphics come after its children, which draw over it, so the list stays
    // top-most first. The mask test above does not apply to them. One accepted graphic is enough,
    // so an object is listed once however many it has.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic && graphic->RaycastTarget && graphic->IsEnabled() && graphic->HitTest(point, r)) {
            hits.push_back(&object);
            break;
        }
    }
}

} // namespace

std::vector<Engine::GameObject*> EventSystem::RaycastAll(Vector2 point) const
{
    std::vector<Engine::GameObject*> hits;
    auto const canvases = _system.Canvases();
    Rect const canvasRect { 0, 0, _system.CanvasSize().X, _system.CanvasSize().Y };
    // Walked from last to first because Raycast takes the front of the list as the top-most hit.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        CollectHits((*it)->GetGameObject(), canvasRect, point, hits);
    return hits;
}

Engine::GameObject* EventSystem::Raycast(Vector2 point) const
{
    auto const hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Process(InputEvent const& event)
{
    // Checked before the lookup below, which would otherwise create a pointer entry for unrelated
    // input.
    if (event.Kind != InputKind::PointerDown && event.Kind != InputKind::PointerUp && event.Kind != InputKind::PointerMove)
        return;
    Pointer& pointer = _pointers[event.Pointer];
    Vector2 const position = _system.ScreenToCanvas(event.Position);
    switch (event.Kind) {
    case InputKind::PointerDown:
        // A second press without a release in between first ends the old one, while the data still
        // holds the old position and targets.
        if (pointer.down)
            Up(pointer);
        pointer.data.PointerId = event.Pointer;
        pointer.data.Delta = {};
        pointer.data.Position = position;
        pointer.data.ScreenPosition = event.Position;
        Down(pointer);
        break;
    case InputKind::PointerMove:
        Move(pointer, position, event.Position);
        break;
    case InputKind::PointerUp:
        // A release at a new place counts as a move first, so hover, the drag threshold and the
        // click test all see the final position.
        if (pointer.data.Position != position)
            Move(pointer, position, event.Position);
        if (pointer.down)
            Up(pointer);
        // Touches end with the finger; the mouse keeps hovering.
        if (event.Pointer != 0) {
            // The exit event must go out before the entry is erased; `pointer` refers into the map
            // and is invalid afterwards.
            UpdateHover(pointer, nullptr);
            _pointers.erase(event.Pointer);
        }
        break;
    default:
        break;
    }
}

void EventSystem::Down(Pointer& pointer)
{
    auto& data = pointer.data;
    pointer.down = true;
    data.Dragging = false;
    data.EligibleForClick = true;
    data.PressPosition = data.Position;
    auto* hit = Raycast(data.Position);
    UpdateHover(pointer, hit);
    data.RawPointerPress = hit;
    auto* pressed = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed)
        pressed = HandlerObject<IPointerClickHandler>(hit);
    data.PointerPress = pressed;
    // The drag target is fixed at the press, so later moves reach it even when the pointer has
    // left its rectangle.
    data.PointerDrag = HandlerObject<IDragHandler>(hit);
    _system.OnPointerPressed(hit);
}

void EventSystem::Move(Pointer& pointer, Vector2 position, Vector2 screen)
{
    auto& data = pointer.data;
    // The press is kept in canvas units but the threshold is in window pixels: at a scale of 0.5,
    // 20 units are the 10 pixels needed.
    Vector2 const pressScreen = _system.CanvasToScreen(data.PressPosition);
    data.Delta = position - data.Position;
    data.Position = position;
    data.ScreenPosition = screen;
    UpdateHover(pointer, Raycast(position));
    if (!pointer.down)
        return;
    auto* drag = data.PointerDrag.Get();
    // Reaching the threshold exactly is enough: from (100, 100) to (106, 108) is 10 pixels and
    // starts the drag.
    if (drag && !data.Dragging && Vector2::Distance(screen, pressScreen) >= DragThreshold) {
        data.Dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press object gets its pointer up now, and clearing PointerPress keeps Up from
        // sending a second one. An object that is both press and drag target keeps its press.
        if (data.PointerPress.Get() != drag) {
            if (auto* press = data.PointerPress.Get())
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.EligibleForClick = false;
            data.PointerPress = nullptr;
        }
    }
    // The target is read again because the handlers above may have changed things. The move that
    // starts a drag also delivers its first OnDrag.
    if (data.Dragging && (drag = data.PointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(Pointer& pointer)
{
    auto& data = pointer.data;
    // Cleared before any handler runs, so IsPointerDown already answers false inside them.
    pointer.down = false;
    if (auto* press = data.PointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Cast again after the up handlers, so the click is judged on the tree as they left it.
        // The nearest click handler must sit on the press object itself, not on a parent of it.
        auto* clickTarget = HandlerObject<IPointerClickHandler>(Raycast(data.Position));
        if (data.EligibleForClick && clickTarget == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.Dragging)
        if (auto* drag = data.PointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Reset only after the last handler, since all of them receive this data and may read the
    // press and drag targets.
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
    data.RawPointerPress = nullptr;
}

void EventSystem::UpdateHover(Pointer& pointer, Engine::GameObject* hovered)
{
    auto& data = pointer.data;
    auto* enterTarget = HandlerObject<IPointerEnterHandler>(hovered);
    auto* exitTarget = HandlerObject<IPointerExitHandler>(data.PointerEnter.Get());
    // PointerEnter holds the object with the handler, not the graphic that was hit, so moving from
    // a button's label to its background sends no exit and enter.
    if (enterTarget == data.PointerEnter.Get())
        return;
    if (exitTarget)
        Execute<IPointerExitHandler>(exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Replaced between the two events: the exit handler still sees the object being left, the
    // enter handler the new one.
    data.PointerEnter = enterTarget;
    if (enterTarget)
        Execute<IPointerEnterHandler>(enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

bool EventSystem::IsPointerDown(int pointer) const
{
    // A lookup that adds no entry; a pointer not seen yet, or a touch already lifted, counts as
    // not down.
    auto it = _pointers.find(pointer);
    return it != _pointers.end() && it->second.down;
}

Vector2 EventSystem::PointerPosition(int pointer) const
{
    auto it = _pointers.find(pointer);
    return it == _pointers.end() ? Vector2 {} : it->second.data.Position;
}

bool EventSystem::IsPointerOverTarget(int pointer) const
{
    auto it = _pointers.find(pointer);
    // Casts afresh from the last known position, so the answer follows layout changes made since
    // the pointer last moved.
    return it != _pointers.end() && Raycast(it->second.data.Position) != nullptr;
}

void EventSystem::CancelAll()
{
    // Entries stay in the map with their position and hover; with `down` cleared, a PointerUp
    // arriving later sends no second release.
    for (auto& [id, pointer] : _pointers)
        if (pointer.down)
            Up(pointer);
}

} // namespace Platform::Ui
