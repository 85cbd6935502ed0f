// IGoogleSignInService: sign-in with a Google account.
#pragma once

#include "main_menu/ISignInService.h"

namespace Runeholm::UI::MainMenu {

class IGoogleSignInService : public ISignInService { };

} // namespace Runeholm::UI::MainMenu
