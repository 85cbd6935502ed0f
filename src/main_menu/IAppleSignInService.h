// IAppleSignInService: Sign in with Apple, where the platform has it.
#pragma once

#include "main_menu/ISignInService.h"

namespace Runeholm::UI::MainMenu {

// Bound only where the platform supports it; on this desktop it is absent and the Apple button
// stays hidden.
class IAppleSignInService : public ISignInService {
public:
    // Runs the sign-in manager's pending callbacks; the main menu calls it every frame.
    virtual void Update() = 0;
};

} // namespace Runeholm::UI::MainMenu
