// ButtonScr: the press rules and the colour steps.
#include "shell/widgets/ButtonScr.h"

#include "shell/UIBlocker.h"

#include <algorithm>

namespace UI {

// Fades the button's targets between two looks: Press and Unpress check the current alphas and
// call Start, Update advances the timer and Step paints the fraction reached. _postAnimEvent is
// raised at the end of a change, whether it ran its time, was cut short by disabling or was
// applied at once.
void ButtonScr::Start(State state, Platform::Ui::Color immediate)
{
    if (GetGameObject().ActiveInHierarchy()) {
        IsMoving = state;
        _timer = 0;
        if (auto* blocker = UIBlocker::Instance())
            blocker->Hook(*this);
        return;
    }
    for (auto& i : _imagesOfButton)
        i.SetColor(immediate);
    for (auto& t : _textesOfButton)
        t.SetColor(immediate);
    _postAnimEvent.Invoke();
}

void ButtonScr::Press()
{
    auto on = [](auto const& target) { return target.GetState() == State::Show; };
    if (std::any_of(_imagesOfButton.begin(), _imagesOfButton.end(), on) || std::any_of(_textesOfButton.begin(), _textesOfButton.end(), on))
        return;
    Start(State::Show, _enabledColor);
}

void ButtonScr::Unpress()
{
    auto off = [](auto const& target) { return target.GetState() != State::Show; };
    if (std::any_of(_imagesOfButton.begin(), _imagesOfButton.end(), off)
        || std::any_of(_textesOfButton.begin(), _textesOfButton.end(), off))
        return;
    Start(State::Hide, _disabledColor);
}

// f runs from 0 to 1 in both directions. Images span alpha 0 to 1, texts 0.4 to 1: at f = 0.5 a
// text stands at 0.7 either way.
void ButtonScr::Step(float f)
{
    for (auto& i : _imagesOfButton)
        if (auto* image = i._target.Get()) {
            if (IsMoving == State::Show)
                image->SetColor(Platform::Ui::Color::White().WithAlpha(f));
            else
                image->SetAlpha(1 - f);
        }
    for (auto& t : _textesOfButton)
        if (auto* text = t._target.Get()) {
            if (IsMoving == State::Show)
                text->SetColor(Platform::Ui::Color::White().WithAlpha(0.4f + 0.6f * f));
            else
                text->SetAlpha(1 - 0.6f * f);
        }
}

void ButtonScr::Update(double dt)
{
    if (IsMoving == State::Nothing)
        return;
    _timer = std::min(_timer + static_cast<float>(dt), _duration);
    Step(_duration > 0 ? _timer / _duration : 1.f);
    if (_timer >= _duration) {
        // Cleared before the event, so a listener may start the next fade.
        IsMoving = State::Nothing;
        _postAnimEvent.Invoke();
    }
}

void ButtonScr::OnDisable()
{
    if (IsMoving == State::Nothing)
        return;
    // Step reads IsMoving for the direction, so the end look is painted before the state is
    // cleared.
    Step(1);
    IsMoving = State::Nothing;
    _postAnimEvent.Invoke();
}

} // namespace UI
