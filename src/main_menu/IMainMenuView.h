// IMainMenuView: what the main menu's presenter asks of its screen.
#pragma once

#include "shell/IBaseView.h"

#include <string>

namespace Runeholm::UI::MainMenu {

class IMainMenuView : public virtual ::UI::IBaseView {
public:
    virtual void WebViewLoadUrl(std::string url) = 0;
    virtual void CloseVelmiraWebView() = 0;
    virtual void SetAppVersion(std::string value) = 0;
    virtual void ShowUpdateAppView() = 0;
    // The identity service's sign-in button, pressed as a player would.
    virtual void PressVelmiraSignIn() = 0;
};

} // namespace Runeholm::UI::MainMenu
