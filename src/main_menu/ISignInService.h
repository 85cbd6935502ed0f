// ISignInService: one way of signing the player in; reports to its delegate.
#pragma once

#include "main_menu/ISignInServiceDelegate.h"

namespace Runeholm::UI::MainMenu {

// The caller sets the delegate before every SignIn; the service only keeps it (not owned) and
// stores no tokens itself.
class ISignInService {
public:
    virtual ~ISignInService() = default;
    virtual void SignIn() = 0;
    virtual void SetDelegate(ISignInServiceDelegate* signInDelegate) = 0;
};

} // namespace Runeholm::UI::MainMenu
