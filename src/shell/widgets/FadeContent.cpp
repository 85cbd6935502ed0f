// FadeContent: collecting targets, starting and stepping the fade.
#include "shell/widgets/FadeContent.h"

#include "platform/engine/Engine.h"
#include "shell/UIBlocker.h"

#include <algorithm>

namespace UI {

// Fades by scaling each target's alpha between zero and the full value recorded when it was
// collected. Show and Hide collect on first use, set the starting alpha and IsMoving, and hook
// into the blocker; Update then moves the fraction until Finish sets the end state. The walk
// through the children is recursive, and an object with both an image and a text is recorded by
// its image only.
void FadeContent::PrepareContent(Platform::Engine::GameObject& parent)
{
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        auto& child = parent.Child(i);
        if (auto* image = child.GetComponent<Platform::Ui::Image>()) {
            auto known = std::find_if(Images.begin(), Images.end(), [&](ImageForFade const& f) { return f.Target.Get() == image; });
            if (known == Images.end())
                Images.push_back({ image, image->GetColor() });
        } else if (auto* text = child.GetComponent<Platform::Ui::Text>()) {
            auto known = std::find_if(Textes.begin(), Textes.end(), [&](TextForFade const& f) { return f.Target.Get() == text; });
            if (known == Textes.end())
                Textes.push_back({ text, text->GetColor() });
        }
        PrepareContent(child);
    }
}

void FadeContent::Collect()
{
    // Targets gone with their objects are dropped; a target recorded again replaces the old entry.
    std::erase_if(Images, [](ImageForFade const& f) { return !f.Target; });
    std::erase_if(Textes, [](TextForFade const& f) { return !f.Target; });
    auto& self = GetGameObject();
    // A target already listed is skipped and keeps its first colour; reading it again in mid-fade
    // would record a lowered alpha as the full one.
    if (auto* image = self.GetComponent<Platform::Ui::Image>()) {
        if (std::none_of(Images.begin(), Images.end(), [&](ImageForFade const& f) { return f.Target.Get() == image; }))
            Images.push_back({ image, image->GetColor() });
    } else if (auto* text = self.GetComponent<Platform::Ui::Text>()) {
        if (std::none_of(Textes.begin(), Textes.end(), [&](TextForFade const& f) { return f.Target.Get() == text; }))
            Textes.push_back({ text, text->GetColor() });
    }
    PrepareContent(self);
    IsInited = true;
}

void FadeContent::CheckNewContent()
{
    Collect();
}

// The fraction scales the recorded alpha: a target recorded at 0.5 gets 0.25 at fraction 0.5, so a
// translucent image does not turn opaque.
void FadeContent::SetAlphaFraction(float fraction)
{
    for (auto& f : Images)
        if (auto* image = f.Target.Get())
            image->SetAlpha(f.MaxColor.A * fraction);
    for (auto& f : Textes)
        if (auto* text = f.Target.Get())
            text->SetAlpha(f.MaxColor.A * fraction);
}

void FadeContent::ApplyShowLists()
{
    for (auto& ref : ActiveOnShow)
        if (auto* object = ref.Get())
            object->SetActive(true);
    for (auto& ref : DeactiveOnShow)
        if (auto* object = ref.Get())
            object->SetActive(false);
}

void FadeContent::Show()
{
    if (!IsInited)
        Collect();
    GetGameObject().SetActive(true);
    SetAlphaFraction(0);
    IsMoving = State::Show;
    Timer = 0;
    ApplyShowLists();
    if (UseHook)
        if (auto* blocker = UIBlocker::Instance())
            blocker->Hook(*this);
}

void FadeContent::Hide()
{
    if (!IsInited)
        Collect();
    auto& self = GetGameObject();
    if (!self.ActiveSelf()) {
        IsMoving = State::Nothing;
        return;
    }
    // The object is on but an ancestor is off, so it is switched off without a fade and stays
    // hidden when the ancestor returns.
    if (!self.ActiveInHierarchy()) {
        IsMoving = State::Nothing;
        self.SetActive(false);
        return;
    }
    SetAlphaFraction(1);
    IsMoving = State::Hide;
    Timer = 0;
    if (UseHook)
        if (auto* blocker = UIBlocker::Instance())
            blocker->Hook(*this);
}

void FadeContent::ShowImmediatelly()
{
    if (!IsInited)
        Collect();
    GetGameObject().SetActive(true);
    SetAlphaFraction(1);
    // Cancels a running fade, whose next Update would otherwise overwrite the full alpha.
    IsMoving = State::Nothing;
    ApplyShowLists();
}

void FadeContent::Finish()
{
    State const was = IsMoving;
    // Cleared before SetActive(false), because OnDisable calls Finish again while IsMoving is
    // still set.
    IsMoving = State::Nothing;
    SetAlphaFraction(was == State::Show ? 1.f : 0.f);
    if (was == State::Hide)
        GetGameObject().SetActive(false);
}

void FadeContent::Update(double dt)
{
    if (IsMoving == State::Nothing)
        return;
    Timer = std::min(Timer + static_cast<float>(dt), Duration);
    // With Duration 0.32 and Timer 0.08, t is 0.25: a show stands at a quarter, a hide at three
    // quarters. A zero Duration ends on the first update.
    float const t = Duration > 0 ? Timer / Duration : 1.f;
    SetAlphaFraction(IsMoving == State::Show ? t : 1 - t);
    if (Timer >= Duration)
        Finish();
}

// When a parent is disabled during a hide, this object is still switched off, so it does not
// reappear half faded.
void FadeContent::OnDisable()
{
    if (IsMoving != State::Nothing)
        Finish();
}

void FadeContent::RemapReferences(Platform::Engine::CloneMap const& map)
{
    for (auto& ref : ActiveOnShow)
        map.Remap(ref);
    for (auto& ref : DeactiveOnShow)
        map.Remap(ref);
    for (auto& f : Images)
        map.Remap(f.Target);
    for (auto& f : Textes)
        map.Remap(f.Target);
}

} // namespace UI
