// LoginButtonsController: choosing a layout by the number of shown buttons.
#include "main_menu/LoginButtonsController.h"

#include "platform/engine/GameObject.h"

namespace Runeholm::UI::MainMenu {

// Collects the active buttons in list order and copies onto them the anchored positions of the
// first layout of the same size, so three active buttons need a layout of three. RemapReferences
// passes the buttons and the layouts' rectangles through the clone map.
void LoginButtonsController::Layout()
{
    std::vector<Platform::Ui::RectTransform*> shown;
    for (auto const& button : _loginButtons)
        if (button && button->GetGameObject().ActiveSelf())
            shown.push_back(button.Get());

    for (auto const& layout : _positions) {
        auto const& positions = layout.Positions();
        if (positions.size() != shown.size())
            continue;
        // An empty position still counts towards the layout's size; its button stays where it is.
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (positions[i])
                shown[i]->AnchoredPosition = positions[i]->AnchoredPosition;
        return;
    }
}

void LoginButtonsController::RemapReferences(Platform::Engine::CloneMap const& map)
{
    for (auto& button : _loginButtons)
        map.Remap(button);
    for (auto& layout : _positions)
        layout.RemapReferences(map);
}

} // namespace Runeholm::UI::MainMenu
