// Slide: moves a panel in from, or out to, one side of the screen.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Vector2.h"
#include "shell/widgets/WidgetState.h"

#include <cstdint>

namespace UI {

// Positions are the panel's local position; the off-screen places are a canvas width or height
// away. The motion is a critically damped approach (smooth time Duration), at least 10 units a
// frame, snapping within 5 units.
class Slide final : public Platform::Engine::Cloneable<Slide> {
public:
    using State = WidgetState;
    enum class Direction : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3, NotChoosen = 4 };

    Direction Dir = Direction::Left;
    float Duration = 0.4f;
    float Width = 0;
    float Height = 0;
    bool IsInited = false;
    Platform::Ui::Vector2 Target;
    Platform::Ui::Vector2 StartPos;
    Direction ChoosedDir = Direction::NotChoosen;
    Platform::Ui::Vector2 velocity;
    State IsMoving = State::Nothing;

    void Show();
    void Hide();
    void ShowImmediatelly();
    void SetDirection(Direction dir) { ChoosedDir = dir; }
    void SetToDefaultDir() { ChoosedDir = Dir; }

protected:
    void Update(double dt) override;

private:
    void Init();
    Platform::Ui::Vector2 OffScreen() const;
    Platform::Ui::Vector2 Position() const;
    void SetPosition(Platform::Ui::Vector2 position);
    bool _used = false;
};

} // namespace UI
