// SignInResult: what a sign-in service hands back: the provider and its tokens.
#pragma once

#include <string>

namespace Runeholm::UI::MainMenu {

struct SignInResult {
    std::string Provider; // a SignInProvider name
    std::string AccessToken; // what the REST pipeline presents for this provider
    std::string RefreshToken; // only the identity service issues one; empty otherwise
};

} // namespace Runeholm::UI::MainMenu
