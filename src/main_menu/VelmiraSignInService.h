// VelmiraSignInService: sign-in through the identity service's page with PKCE (S256).
#pragma once

#include "api/IOAuthTokenRepository.h"
#include "main_menu/IVelmiraSignInService.h"
#include "main_menu/SecureRandom.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"

#include <string>

namespace Runeholm::UI::MainMenu {

// One attempt is the pair (code verifier, redirect address); a new verifier replaces the old one
// and SignIn forgets the redirect once the token request has ended, whatever its outcome.
class VelmiraSignInService final : public IVelmiraSignInService {
public:
    explicit VelmiraSignInService(::Data::Repositories::IOAuthTokenRepository& oauthRepository)
        : _oauthRepository(oauthRepository)
    {
    }

    std::string GenerateSignInUrl(std::string codeVerifier) override;
    std::string GenerateCodeVerifier() override;
    void SetRedirectUrl(std::string url) override { _redirectUrl = std::move(url); }
    void SetDelegate(ISignInServiceDelegate* signInDelegate) override { _delegate = signInDelegate; }
    // Starts the token exchange without waiting; the delegate hears the outcome on the main thread.
    void SignIn() override;

    // What SignIn runs (for callers that want to await it).
    Platform::Async::Task<void> SignInAsync();

private:
    ISignInServiceDelegate* _delegate = nullptr;
    SecureRandom _random;
    ::Data::Repositories::IOAuthTokenRepository& _oauthRepository;
    std::string _codeVerifier;
    std::string _redirectUrl;
    // Last: a sign-in still under way when the scene (and this service) goes ends unresumed.
    Platform::Async::TaskScope _tasks;
};

} // namespace Runeholm::UI::MainMenu
