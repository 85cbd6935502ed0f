// ISignInServiceDelegate: told how a sign-in ended; called on the main thread.
#pragma once

#include "main_menu/SignInResult.h"

#include <exception>

namespace Runeholm::UI::MainMenu {

class ISignInServiceDelegate {
public:
    virtual ~ISignInServiceDelegate() = default;
    virtual void SignInSuccess(SignInResult result) = 0;
    virtual void SignInFailure(std::exception_ptr ex) = 0;
};

} // namespace Runeholm::UI::MainMenu
