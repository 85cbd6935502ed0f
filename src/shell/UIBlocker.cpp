// UIBlocker: hooks, the release order and the hard block.
#include "shell/UIBlocker.h"

#include "core/CustomLogger.h"
#include "platform/engine/Engine.h"
#include "shell/IBlockingWidget.h"
#include "shell/widgets/ButtonScr.h"
#include "shell/widgets/FadeContent.h"
#include "shell/widgets/Slide.h"
#include "shell/widgets/SwipeContent.h"

#include <algorithm>

namespace UI {

namespace {

// Blocks input while hooked widgets move. Hooking a moving widget lists it and raises the block;
// LateUpdate drops those that have stopped and lifts the block once every list is empty, then runs
// the unblock callbacks. A hard block is a separate flag that suspends this release until it is
// cleared.
Platform::Engine::Ref<UIBlocker> instance;

// Drops the widgets that stopped (or are gone); true when the list is now empty.
template<typename T, typename Moving> bool Release(std::vector<Platform::Engine::Ref<T>>& list, Moving moving)
{
    std::erase_if(list, [&](Platform::Engine::Ref<T> const& ref) {
        auto* widget = ref.Get();
        return !widget || !moving(*widget);
    });
    return list.empty();
}

} // namespace

std::uint64_t UIBlocker::UnblockFunc::Add(std::function<void()> callback)
{
    auto const key = _next++;
    _callbacks.emplace(key, std::move(callback));
    return key;
}

void UIBlocker::UnblockFunc::Invoke() const
{
    // Runs over a copy, so a callback may change the registered set without disturbing the loop; a
    // callback added meanwhile waits for the next call.
    auto const copy = _callbacks;
    for (auto const& [key, callback] : copy)
        callback();
}

UIBlocker* UIBlocker::Instance()
{
    return instance.Get();
}

void UIBlocker::Awake()
{
    if (auto* other = instance.Get(); other && other != this && !other->GetGameObject().IsDestroyed()) {
        LoggerUtils::CustomLogger::LogError("More than one UIBlocker!");
        GetEngine().Destroy(GetGameObject());
        return;
    }
    instance = this;
}

// With no widget hooked, the block lasts only until the next LateUpdate outside a hard block,
// which finds the lists empty.
void UIBlocker::Block()
{
    if (auto* blocker = Blocker.Get())
        blocker->SetActive(true);
    IsBlocked = true;
}

void UIBlocker::Hook(FadeContent& widget)
{
    // A resting widget is not listed, so hooking it raises no block. A widget hooked twice is
    // listed twice, and both entries go in the same check.
    if (widget.IsMoving == FadeContent::State::Nothing)
        return;
    FadeContentList.emplace_back(&widget);
    Block();
}

void UIBlocker::Hook(ButtonScr& widget)
{
    if (widget.IsMoving == ButtonScr::State::Nothing)
        return;
    ButtonScrList.emplace_back(&widget);
    Block();
}

void UIBlocker::Hook(Slide& widget)
{
    if (widget.IsMoving == Slide::State::Nothing)
        return;
    SlideList.emplace_back(&widget);
    Block();
}

void UIBlocker::Hook(SwipeContent& widget)
{
    if (!widget.IsMoving())
        return;
    SwipeContentList.emplace_back(&widget);
    Block();
}

void UIBlocker::Hook(Platform::Engine::Component& socket)
{
    // The list holds plain components, so movement is asked through the interface; a component
    // without it is ignored.
    auto* moving = dynamic_cast<IBlockingWidget*>(&socket);
    if (!moving || !moving->IsMovingNow())
        return;
    FieldSocketList.emplace_back(&socket);
    Block();
}

void UIBlocker::HardBlock(bool Flag)
{
    // IsBlocked and the lists are left as they are, so LateUpdate picks up the ordinary release
    // after the flag is cleared.
    IsHardBlocked = Flag;
    if (auto* blocker = Blocker.Get())
        blocker->SetActive(Flag);
    if (auto* hard = ForHardBlock.Get())
        hard->SetActive(Flag);
}

void UIBlocker::LateUpdate(double)
{
    if (!IsBlocked || IsHardBlocked)
        return;
    // Each early return leaves the later lists unpruned for this frame; the block ends only in a
    // frame where all five come out empty.
    if (!Release(FadeContentList, [](FadeContent& w) { return w.IsMoving != FadeContent::State::Nothing; }))
        return;
    if (!Release(ButtonScrList, [](ButtonScr& w) { return w.IsMoving != ButtonScr::State::Nothing; }))
        return;
    if (!Release(SlideList, [](Slide& w) { return w.IsMoving != Slide::State::Nothing; }))
        return;
    if (!Release(FieldSocketList, [](Platform::Engine::Component& c) {
            auto* moving = dynamic_cast<IBlockingWidget*>(&c);
            return moving && moving->IsMovingNow();
        }))
        return;
    if (!Release(SwipeContentList, [](SwipeContent& w) { return w.IsMoving(); }))
        return;
    // Cleared before the callbacks run, so a callback that hooks another widget starts a new block
    // that nothing here undoes.
    IsBlocked = false;
    if (auto* blocker = Blocker.Get())
        blocker->SetActive(false);
    if (CallOnUnblock.IsSet())
        CallOnUnblock.Invoke();
}

} // namespace UI
