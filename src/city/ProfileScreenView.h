// ProfileScreenView: the profile screen of the City: the nickname, its input with a submit, the logout.
#pragma once

#include "city/ProfileView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/BaseView.h"

namespace UI::City {

// Spawned by the view manager under ViewKey::Profile. The profile's presenter keeps talking to the
// City's ProfileView (the header, always there); this screen lends that view its nickname text
// and field while it is shown and forwards its controls to it.
class ProfileScreenView final : public Platform::Engine::Cloneable<ProfileScreenView, ::UI::BaseView>, public Platform::Di::IInjectable {
public:
    Platform::Engine::Ref<Platform::Ui::Text> _nickInProfile;
    Platform::Engine::Ref<Platform::Ui::InputField> _newNickname;
    Platform::Engine::Ref<Platform::Ui::Button> _submitButton;
    Platform::Engine::Ref<Platform::Ui::Button> _logoutButton;

    void Inject(Platform::Di::Container& container) override;
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Awake() override;

private:
    ProfileView* _profile = nullptr;
};

} // namespace UI::City
