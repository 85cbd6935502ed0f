// SwipeContent: press, drag with hand-over, release, inertia and page snapping.
#include "shell/widgets/SwipeContent.h"

#include "platform/ui/SmoothDamp.h"
#include "platform/ui/UiSystem.h"
#include "shell/UIBlocker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace UI {

using Platform::Ui::Vector2;

// Drags a content area and then either snaps it to one of FixPoses or lets it glide. A press
// records the starting points, the first drag decides whether this area or Transfer follows the
// pointer, and Release hands a paged area to CheckPos, which picks the page. Update samples the
// pointer and the drag velocity, then carries out the snap or the glide. Positions are compared in
// the space of the content's parent, so pointer points are converted before use.
std::function<void(int)>& SwipeContent::InventoryTeamPage()
{
    static std::function<void(int)> hook;
    return hook;
}

Vector2 SwipeContent::ContentPosition() const
{
    auto const* content = Content.Get();
    return content ? content->LocalPosition() : Vector2 {};
}

void SwipeContent::SetContentPosition(Vector2 position)
{
    if (auto* content = Content.Get())
        content->SetLocalPosition(position);
}

Vector2 SwipeContent::ToParentSpace(Vector2 point) const
{
    auto const* content = Content.Get();
    auto* parent = content ? content->GetGameObject().Parent() : nullptr;
    auto const* parentRect = parent ? Platform::Ui::RectTransform::Of(*parent) : nullptr;
    return parentRect ? parentRect->CanvasToLocal(point) : point;
}

// Distance is the sum of both axis differences, and a tie keeps the lower index. An empty FixPoses
// also gives 0, so CheckPos tests for that first.
int SwipeContent::NearestPage() const
{
    Vector2 const at = ContentPosition();
    int best = 0;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < FixPoses.size(); ++i) {
        float const d = std::abs(FixPoses[i].X - at.X) + std::abs(FixPoses[i].Y - at.Y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool SwipeContent::IsMoving() const
{
    return Vector2::Distance(ContentPosition(), ToFixPos) >= 5;
}

void SwipeContent::OnPointerDown(Platform::Ui::PointerEventData& data)
{
    // Transfer takes the press too, since the direction is not known until a drag begins.
    if (auto* transfer = Transfer.Get())
        transfer->OnPointerDown(data);
    IsToFix = false;
    IsPressed = true;
    IsDragging = false;
    _pointerMoved = false;
    Pos = ToParentSpace(data.Position);
    Points.clear();
    Points.push_back(Pos);
    Waiting = 0;
    m_Velocity = {};
    StartPos = m_PrevPosition = ContentPosition();
    if (FixPos)
        FirstIndex = NearestPage();
}

void SwipeContent::OnBeginDrag(Platform::Ui::PointerEventData& data)
{
    if (Check && Transfer) {
        Check = false;
        Vector2 const d = data.Position - data.PressPosition;
        // A horizontal area dragged by (5, 12) goes to Transfer; equal amounts stay here. Check
        // keeps this choice for the rest of the gesture.
        bool const across
            = Dir == Direction::Vertical ? std::abs(d.X) > std::abs(d.Y) : Dir == Direction::Horizontal && std::abs(d.Y) > std::abs(d.X);
        IsBlocked = across;
    }
    if (IsBlocked) {
        if (auto* transfer = Transfer.Get())
            transfer->OnBeginDrag(data);
        return;
    }
    IsDragging = true;
    OnDrag(data);
}

void SwipeContent::OnDrag(Platform::Ui::PointerEventData& data)
{
    if (IsBlocked) {
        if (auto* transfer = Transfer.Get())
            transfer->OnDrag(data);
        return;
    }
    IsDragging = true;
    // Measured from the press and added to StartPos, so event steps do not accumulate error.
    Vector2 const delta = ToParentSpace(data.Position) - Pos;
    Vector2 next = StartPos + delta;
    if (Dir == Direction::Horizontal)
        next.Y = StartPos.Y;
    else if (Dir == Direction::Vertical)
        next.X = StartPos.X;
    if (next != ContentPosition())
        _pointerMoved = true;
    SetContentPosition(next);
}

void SwipeContent::OnEndDrag(Platform::Ui::PointerEventData& data)
{
    if (IsBlocked)
        if (auto* transfer = Transfer.Get())
            transfer->OnEndDrag(data);
    Release();
}

void SwipeContent::OnPointerUp(Platform::Ui::PointerEventData& data)
{
    if (IsBlocked)
        if (auto* transfer = Transfer.Get())
            transfer->OnPointerUp(data);
    Release();
}

void SwipeContent::Release()
{
    // Both end of drag and pointer up arrive here; whichever is second finds the flags cleared and
    // does nothing.
    if (!IsPressed && !IsDragging)
        return;
    bool const handedOver = IsBlocked;
    IsBlocked = false;
    Check = true;
    IsPressed = false;
    IsDragging = false;
    // The outer area took the press with this one; when the drag stayed here, it lets go quietly.
    if (auto* transfer = Transfer.Get(); transfer && !handedOver && transfer->IsPressed) {
        // Its flags are cleared without its own Release, so it turns no page; a paged one only
        // settles back on its current page.
        transfer->IsPressed = transfer->IsDragging = false;
        transfer->m_Velocity = {};
        if (transfer->FixPos && !transfer->FixPoses.empty())
            transfer->ChangePos(std::clamp(transfer->PageIndex, 0, static_cast<int>(transfer->FixPoses.size()) - 1));
    }
    if (!FixPos) {
        // What is left in m_Velocity drives the glide in Update; a press without movement leaves
        // none.
        if (!Inertia || !_pointerMoved)
            m_Velocity = {};
        return;
    }
    if (handedOver)
        Points.clear(); // a drag across this carousel turns no page of it
    CheckPos();
}

void SwipeContent::CheckPos()
{
    if (FixPoses.empty())
        return;
    IsToFix = true;
    int page = NearestPage();
    // A short flick turns one page even if the content is still nearest the page it started on:
    // points from X 300 to 250 move 50 units, over the 20 needed, and page 1 becomes 2.
    if (Points.size() >= 2 && Vector2::Distance(Points.front(), Points.back()) > 20 && page == FirstIndex) {
        if (Dir == Direction::Horizontal)
            page += Points.back().X < Points.front().X ? 1 : -1;
        else if (Dir == Direction::Vertical)
            page += Points.back().Y < Points.front().Y ? 1 : -1;
        page = std::clamp(page, 0, static_cast<int>(FixPoses.size()) - 1);
    }
    ToFixPos = FixPoses[static_cast<std::size_t>(page)];
    if (UseInventoryMngr && InventoryTeamPage()) {
        // The hook takes a page number counted from 1 and replaces the steps below; the snap
        // itself is already set.
        InventoryTeamPage()(page + 1);
        return;
    }
    ChangePos(page);
    if (static_cast<std::size_t>(page) < Events.size())
        Events[static_cast<std::size_t>(page)].Invoke();
    // Hooked after ToFixPos is set, because IsMoving measures the distance to it.
    if (UseUIBlocker)
        if (auto* blocker = UIBlocker::Instance())
            blocker->Hook(*this);
}

void SwipeContent::ChangePos(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= FixPoses.size())
        return;
    PageIndex = index;
    ToFixPos = FixPoses[static_cast<std::size_t>(index)];
    // The snap needs Update to run, so an object that is not active jumps to the page at once.
    if (GetGameObject().ActiveInHierarchy()) {
        IsToFix = true;
        velocity = {};
    } else {
        SetContentPosition(ToFixPos);
        IsToFix = false;
    }
}

void SwipeContent::ChangePosImmediatelly(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= FixPoses.size())
        return;
    PageIndex = index;
    ToFixPos = FixPoses[static_cast<std::size_t>(index)];
    SetContentPosition(ToFixPos);
    IsToFix = false;
}

bool SwipeContent::PassedEdge() const
{
    auto const* content = Content.Get();
    auto* parent = content ? content->GetGameObject().Parent() : nullptr;
    auto const* viewport = parent ? Platform::Ui::RectTransform::Of(*parent) : nullptr;
    if (!viewport)
        return false;
    Platform::Ui::Rect const v = viewport->WorldRect();
    Platform::Ui::Rect c = content->WorldRect();
    // A content smaller than the viewport counts as viewport-sized around its pivot.
    if (c.Width < v.Width) {
        // The pivot keeps its place: a width of 100 at X 0 with pivot 0.5 in a viewport of 300
        // becomes 300 wide from X -100.
        float const px = c.X + c.Width * content->Pivot.X;
        c.X = px - v.Width * content->Pivot.X;
        c.Width = v.Width;
    }
    if (c.Height < v.Height) {
        float const py = c.Y + c.Height * content->Pivot.Y;
        c.Y = py - v.Height * content->Pivot.Y;
        c.Height = v.Height;
    }
    bool const horizontal = Dir != Direction::Vertical && (c.X > v.X + 0.01f || c.XMax() < v.XMax() - 0.01f);
    bool const vertical = Dir != Direction::Horizontal && (c.Y > v.Y + 0.01f || c.YMax() < v.YMax() - 0.01f);
    return horizontal || vertical;
}

void SwipeContent::Update(double dt)
{
    float const step = static_cast<float>(dt);
    Waiting += step;
    if (auto* system = Platform::Ui::UiSystem::Current()) {
        auto& events = system->Events();
        int const pointer = events.IsPointerDown(0) ? 0 : events.IsPointerDown(1) ? 1 : -1;
        if (pointer >= 0) {
            Points.push_back(ToParentSpace(events.PointerPosition(pointer)));
            // From 0.1 seconds after the press, each new point pushes out the oldest, so CheckPos
            // sees recent movement only and a pointer held still before lifting does not count as
            // a flick.
            if (Waiting >= 0.1f && Points.size() > 1)
                Points.pop_front();
        }
    }
    if (IsDragging && step > 0) {
        Vector2 const current = ContentPosition();
        // Closes part of the gap to the measured speed: at a step of 0.02 that is a fifth, and
        // from 0.1 up the whole.
        m_Velocity += ((current - m_PrevPosition) / step - m_Velocity) * std::min(1.f, 10 * step);
        m_PrevPosition = current;
    }
    if (IsToFix) {
        Vector2 const next = Platform::Ui::SmoothDamp(ContentPosition(), ToFixPos, velocity, 0.2f, step);
        if (Vector2::Distance(next, ToFixPos) < 5) {
            SetContentPosition(ToFixPos);
            // Cleared first, so a listener can start another snap.
            IsToFix = false;
            EventAfterToFix.Invoke();
        } else {
            SetContentPosition(next);
        }
        return;
    }
    if (IsPressed || FixPos || (m_Velocity.X == 0 && m_Velocity.Y == 0))
        return;
    // The power makes the slowdown independent of frame rate: a rate of 0.25 leaves half the speed
    // after half a second.
    float const decay = std::pow(m_DecelerationRate, step);
    m_Velocity = m_Velocity * decay;
    // The decay alone would only creep towards zero, so a slow axis is stopped outright.
    if (std::abs(m_Velocity.X) < 1)
        m_Velocity.X = 0;
    if (std::abs(m_Velocity.Y) < 1)
        m_Velocity.Y = 0;
    Vector2 move = m_Velocity * step;
    if (Dir == Direction::Horizontal)
        move.Y = 0;
    else if (Dir == Direction::Vertical)
        move.X = 0;
    SetContentPosition(ContentPosition() + move);
    if (PassedEdge())
        m_Velocity = {};
}

} // namespace UI
