// LoginButtonsPositions: one layout of the sign-in buttons, a rectangle per position.
#pragma once

#include "platform/engine/CloneMap.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Runeholm::UI::MainMenu {

// A layout is chosen by its number of positions; position i is where the i-th shown button goes.
class LoginButtonsPositions {
public:
    LoginButtonsPositions() = default;
    explicit LoginButtonsPositions(std::vector<Platform::Engine::Ref<Platform::Ui::RectTransform>> positions)
        : _positions(std::move(positions))
    {
    }

    std::vector<Platform::Engine::Ref<Platform::Ui::RectTransform>> const& Positions() const { return _positions; }

    void RemapReferences(Platform::Engine::CloneMap const& map)
    {
        for (auto& position : _positions)
            map.Remap(position);
    }

private:
    std::vector<Platform::Engine::Ref<Platform::Ui::RectTransform>> _positions;
};

} // namespace Runeholm::UI::MainMenu
