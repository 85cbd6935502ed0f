// SwipeContent: drags its content along a direction, with inertia or snapping to pages.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace UI {

// Positions are the content's local position in its parent (the viewport). A carousel inside an
// outer scroll area (Transfer) hands a drag across its own direction to the outer one. With FixPos
// a release snaps to the nearest page, and a quick swipe (more than 20 units within the last tenth
// of a second) turns one page even before half a page was dragged.
class SwipeContent final : public Platform::Engine::Cloneable<SwipeContent>,
                           public Platform::Ui::IPointerDownHandler,
                           public Platform::Ui::IPointerUpHandler,
                           public Platform::Ui::IBeginDragHandler,
                           public Platform::Ui::IDragHandler,
                           public Platform::Ui::IEndDragHandler {
public:
    enum class Direction : std::int32_t { Vertical = 0, Horizontal = 1, Both = 2 };
    using Vector2 = Platform::Ui::Vector2;

    Platform::Engine::Ref<Platform::Ui::RectTransform> Content;
    Platform::Engine::Ref<SwipeContent> Transfer;
    Direction Dir = Direction::Horizontal;
    bool FixPos = false;
    std::vector<Vector2> FixPoses;
    bool UseInventoryMngr = true;
    bool UseUIBlocker = false;
    std::vector<Platform::Ui::UiEvent<>> Events;
    Platform::Ui::UiEvent<> EventAfterToFix;
    bool Inertia = true;
    float m_DecelerationRate = 0.135f;
    int PageIndex = 0;
    int FirstIndex = 0;
    Vector2 Pos;
    Vector2 StartPos;
    Vector2 ToFixPos;
    bool IsBlocked = false;
    bool Check = true;
    bool IsToFix = false;
    bool IsPressed = false;
    bool IsDragging = false;
    Vector2 velocity;
    Vector2 m_Velocity;
    Vector2 m_PrevPosition;
    float Waiting = 0;
    std::deque<Vector2> Points;

    // Set by the inventory: turns the team pages of every carousel (1-based page).
    static std::function<void(int page)>& InventoryTeamPage();

    void ChangePos(int index);
    void ChangePosImmediatelly(int index);
    bool IsMoving() const;

    void OnPointerDown(Platform::Ui::PointerEventData& data) override;
    void OnPointerUp(Platform::Ui::PointerEventData& data) override;
    void OnBeginDrag(Platform::Ui::PointerEventData& data) override;
    void OnDrag(Platform::Ui::PointerEventData& data) override;
    void OnEndDrag(Platform::Ui::PointerEventData& data) override;

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        map.Remap(Content);
        map.Remap(Transfer);
    }

protected:
    void Update(double dt) override;

private:
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    Vector2 ToParentSpace(Vector2 canvasPoint) const;
    int NearestPage() const;
    void Release();
    void CheckPos();
    bool PassedEdge() const;
    bool _pointerMoved = false;
};

} // namespace UI
