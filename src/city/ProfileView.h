// ProfileView: the profile panel of the city: nickname, balances, version, nickname input, logout.
#pragma once

#include "city/IProfilePresenter.h"
#include "city/IProfileView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/BaseView.h"

namespace UI::City {

// Forwards its start, the application's pause and resume, the logout button and the nickname
// field's submit to the presenter it takes from the scene scope. References are layout data;
// an unset one is skipped.
class ProfileView final : public Platform::Engine::Cloneable<ProfileView, ::UI::BaseView>,
                          public IProfileView,
                          public Platform::Di::IInjectable {
public:
    Platform::Engine::Ref<Platform::Ui::Text> _nick;
    Platform::Engine::Ref<Platform::Ui::Text> _nickInProfile;
    Platform::Engine::Ref<Platform::Ui::InputField> _newNickname;
    Platform::Engine::Ref<Platform::Ui::Text> _fur;
    Platform::Engine::Ref<Platform::Ui::Text> _gem;
    Platform::Engine::Ref<Platform::Ui::Text> _energy;
    Platform::Engine::Ref<Platform::Ui::Text> _appVersion;
    Platform::Engine::Ref<Platform::Ui::Button> _logoutButton;

    void Inject(Platform::Di::Container& container) override;

    void SetNickname(std::string value) override;
    void SetFur(std::string value) override;
    void SetGem(std::string value) override;
    void SetEnergy(std::string value) override;
    void SetAppVersion(std::string value) override;

    // The profile screen's nickname text and field while it is shown: they get the nickname now
    // and with every later SetNickname (references to a closed screen read as empty).
    void ShowCard(Platform::Engine::Ref<Platform::Ui::Text> nickInProfile, Platform::Engine::Ref<Platform::Ui::InputField> newNickname);

    // The controls.
    void Logout();
    void ChangeNickname(std::string value);

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    IProfilePresenter* _presenter = nullptr;
    std::string _nickname; // the last one set, for a card shown later
};

} // namespace UI::City
