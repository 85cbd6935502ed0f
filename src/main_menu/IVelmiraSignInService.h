// IVelmiraSignInService: sign-in through the identity service's page (authorization code + PKCE).
#pragma once

#include "main_menu/ISignInService.h"

#include <string>

namespace Runeholm::UI::MainMenu {

// Order of calls: GenerateCodeVerifier, GenerateSignInUrl with it, then, once the web view reaches
// the redirect address, SetRedirectUrl, SetDelegate and SignIn.
class IVelmiraSignInService : public ISignInService {
public:
    virtual std::string GenerateSignInUrl(std::string codeVerifier) = 0;
    virtual std::string GenerateCodeVerifier() = 0;
    virtual void SetRedirectUrl(std::string url) = 0;
};

} // namespace Runeholm::UI::MainMenu
