// ButtonScr: a two-state button whose images and texts fade between an "on" and an "off" look.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "shell/widgets/WidgetState.h"

#include <vector>

namespace UI {

// A target is "on" (Show) when its alpha is exactly 1. Press is ignored when any target is on,
// Unpress when any is not; a hidden button takes the end colours at once.
class ButtonScr final : public Platform::Engine::Cloneable<ButtonScr> {
public:
    using State = WidgetState;
    struct ImageOfButton {
        Platform::Engine::Ref<Platform::Ui::Image> _target;
        State GetState() const { return _target && _target->Alpha() == 1.f ? State::Show : State::Hide; }
        void SetColor(Platform::Ui::Color color) const
        {
            if (auto* target = _target.Get())
                target->SetColor(color);
        }
    };
    struct TextOfButton {
        Platform::Engine::Ref<Platform::Ui::Text> _target;
        State GetState() const { return _target && _target->Alpha() == 1.f ? State::Show : State::Hide; }
        void SetColor(Platform::Ui::Color color) const
        {
            if (auto* target = _target.Get())
                target->SetColor(color);
        }
    };

    std::vector<ImageOfButton> _imagesOfButton;
    std::vector<TextOfButton> _textesOfButton;
    float _duration = 0.32f;
    Platform::Ui::UiEvent<> _postAnimEvent;
    float _timer = 0;
    Platform::Ui::Color _enabledColor { 1, 1, 1, 1 };
    Platform::Ui::Color _disabledColor { 1, 1, 1, 0 };
    State IsMoving = State::Nothing;

    void Press();
    void Unpress();

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        for (auto& i : _imagesOfButton)
            map.Remap(i._target);
        for (auto& t : _textesOfButton)
            map.Remap(t._target);
    }

protected:
    void Update(double dt) override;
    void OnDisable() override;

private:
    void Step(float f);
    void Start(State state, Platform::Ui::Color immediate);
};

} // namespace UI
