// GoogleSignInService: Google sign-in, then Firebase authentication with the Google ID token.
#pragma once

#include "main_menu/IGoogleSignInService.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/services/IFirebase.h"
#include "platform/services/IGoogleSignIn.h"

namespace Runeholm::UI::MainMenu {

// Canceling the account chooser ends the attempt silently. The token handed back is the Google ID
// token (the game server's bearer token for provider "Google"); it never reaches the log.
class GoogleSignInService final : public IGoogleSignInService {
public:
    GoogleSignInService(Platform::Services::IGoogleSignIn& googleSignIn, Platform::Services::IFirebase& firebase);

    void SetDelegate(ISignInServiceDelegate* signInDelegate) override { _delegate = signInDelegate; }
    // Starts without waiting; the delegate hears the outcome on the main thread.
    void SignIn() override;
    Platform::Async::Task<void> SignInAsync();

private:
    ISignInServiceDelegate* _delegate = nullptr;
    Platform::Services::GoogleSignInConfiguration _configuration;
    Platform::Services::IGoogleSignIn& _googleSignIn;
    Platform::Services::IFirebase& _firebase;
    // Last: a sign-in still under way when the scene (and this service) goes ends unresumed.
    Platform::Async::TaskScope _tasks;
};

} // namespace Runeholm::UI::MainMenu
