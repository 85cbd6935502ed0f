// MaintenanceScreenView: making the presenter and showing its texts.
#include "main_menu/MaintenanceScreenView.h"

#include "shell/Settings.h"

namespace Runeholm::UI::MainMenu {

void MaintenanceScreenView::Start()
{
    // The template's texts are phrase keys.
    if (auto* settings = ::UI::Settings::instance())
        settings->TranslateAllChildren(GetGameObject());
    _presenter = std::make_shared<MaintenanceScreenPresenter>(*this);
    if (_diContainer)
        _diContainer->Inject(*_presenter);
    _tasks.Spawn(_presenter->DisplayServerState());
}

void MaintenanceScreenView::SetMessage(std::string title, std::string description)
{
    // The title comes as its phrase key; the description is already in the player's language.
    if (auto* label = _titleLabel.Get())
        label->SetText(::UI::Settings::GetTranslatedPhraseIfPossible(title));
    if (auto* label = _descriptionLabel.Get())
        label->SetText(std::move(description));
}

void MaintenanceScreenView::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(_titleLabel);
    map.Remap(_descriptionLabel);
}

} // namespace Runeholm::UI::MainMenu
