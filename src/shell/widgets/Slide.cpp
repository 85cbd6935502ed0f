// Slide: initialisation, the two moves and the per-frame step.
#include "shell/widgets/Slide.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SmoothDamp.h"
#include "shell/UIBlocker.h"

namespace UI {

using Platform::Ui::Vector2;

// Moves a panel between its resting place and a spot off one side. Init records the resting place,
// Show and Hide set the target, the starting point and IsMoving, and Update eases towards the
// target until it snaps there, switching the object off after a hide. The moves read and write the
// local position, which reads as zero without a rectangle.
Vector2 Slide::Position() const
{
    auto const* rt = GetComponent<Platform::Ui::RectTransform>();
    return rt ? rt->LocalPosition() : Vector2 {};
}

void Slide::SetPosition(Vector2 position)
{
    if (auto* rt = GetComponent<Platform::Ui::RectTransform>())
        rt->SetLocalPosition(position);
}

void Slide::Init()
{
    if (IsInited)
        return;
    IsInited = true;
    auto const* canvas = GetGameObject().GetComponentInParent<Platform::Ui::Canvas>();
    Vector2 const size = canvas ? canvas->Size() : Vector2 { Platform::Ui::Canvas::ReferenceWidth, Platform::Ui::Canvas::ReferenceHeight };
    Width = size.X;
    Height = size.Y;
    // The resting place is wherever the panel stands at the first call, so Init must run before
    // anything here moves it.
    StartPos = Position();
    if (ChoosedDir == Direction::NotChoosen)
        ChoosedDir = Dir;
}

Vector2 Slide::OffScreen() const
{
    // With Width 1000 and a resting place of (0, 50), Left gives (-1000, 50).
    switch (ChoosedDir) {
    case Direction::Left:
        return { -Width, StartPos.Y };
    case Direction::Right:
        return { Width, StartPos.Y };
    case Direction::Up:
        return { StartPos.X, Height };
    case Direction::Down:
        return { StartPos.X, -Height };
    case Direction::NotChoosen:
        break;
    }
    return StartPos;
}

void Slide::Show()
{
    Init();
    bool const first = !_used;
    _used = true;
    Target = StartPos;
    // The first use animates even from the resting place; afterwards a panel already there and
    // active is left alone.
    if (!first && Position() == StartPos && GetGameObject().ActiveSelf())
        return;
    SetPosition(OffScreen());
    GetGameObject().SetActive(true);
    IsMoving = State::Show;
    velocity = {};
    if (auto* blocker = UIBlocker::Instance())
        blocker->Hook(*this);
}

void Slide::Hide()
{
    Init();
    _used = true;
    Target = OffScreen();
    // An inactive panel has nothing to animate, so it is put at the off-screen spot directly.
    if (!GetGameObject().ActiveSelf()) {
        SetPosition(Target);
        return;
    }
    if (Position() == Target)
        return;
    SetPosition(StartPos);
    IsMoving = State::Hide;
    velocity = {};
    if (auto* blocker = UIBlocker::Instance())
        blocker->Hook(*this);
}

void Slide::ShowImmediatelly()
{
    Init();
    _used = true;
    SetPosition(StartPos);
    GetGameObject().SetActive(true);
}

void Slide::Update(double dt)
{
    if (IsMoving == State::Nothing)
        return;
    Vector2 const from = Position();
    Vector2 next = Platform::Ui::SmoothDamp(from, Target, velocity, Duration, static_cast<float>(dt));
    // Easing alone slows to a crawl near the target, so short steps are raised to 10: from 12
    // units away, one step leaves 2 and the snap below ends the move.
    if (Vector2::Distance(from, next) < 10)
        next = Vector2::MoveTowards(from, Target, 10);
    if (Vector2::Distance(next, Target) < 5) {
        SetPosition(Target);
        if (IsMoving == State::Hide)
            GetGameObject().SetActive(false);
        IsMoving = State::Nothing;
        return;
    }
    SetPosition(next);
}

} // namespace UI
