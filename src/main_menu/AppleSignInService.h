// AppleSignInService: Sign in with Apple over the platform's manager (bound only where it exists).
#pragma once

#include "main_menu/IAppleSignInService.h"
#include "platform/services/IAppleAuthManager.h"

namespace Runeholm::UI::MainMenu {

// Neither the full name nor the e-mail address is asked for; a canceled dialog ends silently.
class AppleSignInService final : public IAppleSignInService {
public:
    explicit AppleSignInService(Platform::Services::IAppleAuthManager& authManager)
        : _authManager(authManager)
    {
    }

    void SetDelegate(ISignInServiceDelegate* signInDelegate) override { _delegate = signInDelegate; }
    void SignIn() override;
    void Update() override { _authManager.Update(); }

private:
    ISignInServiceDelegate* _delegate = nullptr;
    Platform::Services::IAppleAuthManager& _authManager;
};

} // namespace Runeholm::UI::MainMenu
