// ProfileView: writing the panel's texts and forwarding its controls and the engine's notices.
#include "city/ProfileView.h"

#include "platform/di/Container.h"
#include "shell/ScenesController.h"

namespace UI::City {

namespace {

// Sits between the City's profile widgets and the presenter and passes calls both ways. Widget
// events and engine notices go to the presenter, which calls the setters back to fill the texts.
// The nickname is also kept as a string, because the profile screen can lend its text and field
// long after the last SetNickname.
void Write(Platform::Engine::Ref<Platform::Ui::Text> const& text, std::string const& value)
{
    if (auto* target = text.Get())
        target->SetText(value);
}

} // namespace

void ProfileView::Inject(Platform::Di::Container& container)
{
    _presenter = &container.Resolve<IProfilePresenter>();
}

void ProfileView::Awake()
{
    if (auto* button = _logoutButton.Get())
        button->OnClick.AddListener([this] { Logout(); });
    if (auto* field = _newNickname.Get())
        field->OnSubmit.AddListener([this](std::string const& value) { ChangeNickname(value); });
}

void ProfileView::Start()
{
    // OnStart calls the setters back before it returns, so the widget references must be usable by
    // now.
    if (_presenter)
        _presenter->OnStart();
}

void ProfileView::OnApplicationPause(bool paused)
{
    if (_presenter)
        _presenter->OnApplicationPause(paused);
}

void ProfileView::SetNickname(std::string value)
{
    _nickname = value;
    Write(_nick, value);
    Write(_nickInProfile, value);
    // Overwrites what was typed in the field, which is how a failed nickname change restores the
    // current name.
    if (auto* field = _newNickname.Get())
        field->SetText(value);
}

void ProfileView::ShowCard(
    Platform::Engine::Ref<Platform::Ui::Text> nickInProfile, Platform::Engine::Ref<Platform::Ui::InputField> newNickname)
{
    // The new references replace those of an earlier card, so later SetNickname calls write to the
    // latest one.
    _nickInProfile = std::move(nickInProfile);
    _newNickname = std::move(newNickname);
    Write(_nickInProfile, _nickname);
    if (auto* field = _newNickname.Get())
        field->SetText(_nickname);
}

void ProfileView::SetFur(std::string value)
{
    Write(_fur, value);
}
void ProfileView::SetGem(std::string value)
{
    Write(_gem, value);
}
void ProfileView::SetEnergy(std::string value)
{
    Write(_energy, value);
}
void ProfileView::SetAppVersion(std::string value)
{
    Write(_appVersion, value);
}

void ProfileView::Logout()
{
    // The presenter signs out and closes the hub connection before the scene change is requested;
    // the main menu is loaded even without a presenter.
    if (_presenter)
        _presenter->OnLogout();
    LoadScene(Runeholm::Injections::ScenesController::MainMenuScene);
}

void ProfileView::ChangeNickname(std::string value)
{
    if (_presenter)
        _presenter->OnChangeNickname(std::move(value));
}

void ProfileView::RemapReferences(Platform::Engine::CloneMap const& map)
{
    // A widget reference added to this class needs a line here too, or a clone would keep using
    // the original's widget.
    map.Remap(_nick);
    map.Remap(_nickInProfile);
    map.Remap(_newNickname);
    map.Remap(_fur);
    map.Remap(_gem);
    map.Remap(_energy);
    map.Remap(_appVersion);
    map.Remap(_logoutButton);
}

} // namespace UI::City
