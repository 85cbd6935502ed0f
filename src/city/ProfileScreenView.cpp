// ProfileScreenView: lending its parts to the profile view and forwarding its controls.
#include "city/ProfileScreenView.h"

#include "platform/di/Container.h"
#include "platform/engine/CloneMap.h"

namespace UI::City {

// Connects a spawned profile screen to the City's ProfileView. Awake lends the nickname text and
// field through ShowCard, which fills them at once, and then routes the screen's controls to that
// view. Injection has to come before Awake, because without a resolved view nothing is lent or
// wired.
void ProfileScreenView::Inject(Platform::Di::Container& container)
{
    _profile = &container.Resolve<ProfileView>();
}

void ProfileScreenView::Awake()
{
    if (!_profile)
        return;
    _profile->ShowCard(_nickInProfile, _newNickname);
    // The screen may outlive the City by a frame (see CityScreen).
    Platform::Engine::Ref<ProfileView> profile = _profile;
    auto* field = _newNickname.Get();
    if (field)
        field->OnSubmit.AddListener([profile](std::string const& value) {
            if (auto* target = profile.Get())
                target->ChangeNickname(value);
        });
    // The button sends the field's text, so it gets a handler only when the field exists too; the
    // text is read at the tap.
    if (auto* button = _submitButton.Get(); button && field)
        button->OnClick.AddListener([profile, field] {
            if (auto* target = profile.Get())
                target->ChangeNickname(field->GetText());
        });
    if (auto* button = _logoutButton.Get())
        button->OnClick.AddListener([profile] {
            if (auto* target = profile.Get())
                target->Logout();
        });
}

void ProfileScreenView::RemapReferences(Platform::Engine::CloneMap const& map)
{
    // Redirects the references copied from the template to the clone's own parts.
    map.Remap(_nickInProfile);
    map.Remap(_newNickname);
    map.Remap(_submitButton);
    map.Remap(_logoutButton);
}

} // namespace UI::City
