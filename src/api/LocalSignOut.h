// LocalSignOut: the one way the client forgets the signed-in player on this device.
#pragma once

#include "core/IPlayerPrefs.h"

namespace Platform::Engine {
class PlayerPrefs;
}
namespace Platform::Services {
class IGoogleSignIn;
}

namespace Data {

// Used by the session handler when a token can no longer be renewed and by the profile's logout.
// In one step: a Google session (the stored provider is "Google") is signed out and disconnected;
// every entry of the preference store goes, the secure ones (tokens, provider, refresh token,
// remembered Google account) and the plain ones (language, image cache tags) alike, except the
// onboarding version, which is written back when there was one; then the store is saved at once,
// so a client killed right after cannot bring the tokens back. Main thread only.
class LocalSignOut {
public:
    LocalSignOut(IPlayerPrefs& playerPrefs, Platform::Engine::PlayerPrefs& enginePrefs, Platform::Services::IGoogleSignIn& googleSignIn)
        : _playerPrefs(playerPrefs)
        , _enginePrefs(enginePrefs)
        , _googleSignIn(googleSignIn)
    {
    }

    void SignOut();

private:
    IPlayerPrefs& _playerPrefs;
    Platform::Engine::PlayerPrefs& _enginePrefs;
    Platform::Services::IGoogleSignIn& _googleSignIn;
};

} // namespace Data
