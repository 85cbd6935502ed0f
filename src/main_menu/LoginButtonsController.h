// LoginButtonsController: lays out whichever sign-in buttons are shown.
#pragma once

#include "main_menu/LoginButtonsPositions.h"
#include "platform/engine/Component.h"

#include <vector>

namespace Runeholm::UI::MainMenu {

// When it starts and whenever it is enabled: the first layout with as many positions as there
// are shown buttons places them, in list order; without such a layout the buttons stay put.
class LoginButtonsController final : public Platform::Engine::Cloneable<LoginButtonsController, Platform::Engine::Component> {
public:
    void SetReferences(
        std::vector<Platform::Engine::Ref<Platform::Ui::RectTransform>> loginButtons, std::vector<LoginButtonsPositions> positions)
    {
        _loginButtons = std::move(loginButtons);
        _positions = std::move(positions);
    }

    void Layout();
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Start() override { Layout(); }
    void OnEnable() override { Layout(); }

private:
    std::vector<Platform::Engine::Ref<Platform::Ui::RectTransform>> _loginButtons;
    std::vector<LoginButtonsPositions> _positions;
};

} // namespace Runeholm::UI::MainMenu
