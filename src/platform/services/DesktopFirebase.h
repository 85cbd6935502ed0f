// DesktopFirebase: what stands in for Firebase on a desktop, which has none.
#pragma once

#include "platform/services/IFirebase.h"

namespace Platform::Services {

// The dependency check reports UnavailableMissing, so push messages stay off (the messaging
// handlers are kept and never called). Signing in with a Google credential has no Firebase
// project to ask: it accepts an ID token that reads as a token (a JWT whose payload names a
// subject) and returns that subject as the user; the game server checks the token itself.
class DesktopFirebase final : public IFirebase, private IFirebaseAuth, private IFirebaseMessaging {
public:
    Async::Task<FirebaseDependencyStatus> CheckAndFixDependenciesAsync() override;
    IFirebaseAuth& DefaultAuth() override { return *this; }
    IFirebaseMessaging& Messaging() override { return *this; }

private:
    Async::Task<FirebaseUser> SignInWithGoogleIdToken(std::string idToken) override;
    void OnTokenReceived(std::function<void(std::string const&)>) override { }
    void OnMessageReceived(std::function<void(FirebaseMessage const&)>) override { }
};

} // namespace Platform::Services
