// AutoSignIn: a windowless run's request that the main menu press its own sign-in button.
#pragma once

#include <utility>

namespace Runeholm::UI::MainMenu {

// Bound in the project scope only by a windowless run whose sign-in page has credentials to type.
// It outlives the main menu, so a run presses the button at most once, however often it returns.
class AutoSignIn {
public:
    // True the first time only.
    bool TakePress() { return !std::exchange(_pressed, true); }

private:
    bool _pressed = false;
};

} // namespace Runeholm::UI::MainMenu
