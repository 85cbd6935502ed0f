// Header: a framed band at the top.
#include "ui_kit/Header.h"

#include "ui_kit/Layout.h"
#include "ui_kit/Panel.h"

namespace Runeholm::UiKit {

Platform::Engine::GameObject& Header(
    Platform::Engine::Engine& engine, std::string name, Platform::Engine::GameObject& root, float height, float offset, float sideMargin)
{
    auto& bar = TopBand(engine, std::move(name), root, height, offset, sideMargin);
    Panel(bar, PanelStyle::Framed);
    return bar;
}

} // namespace Runeholm::UiKit
