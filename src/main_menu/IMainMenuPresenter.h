// IMainMenuPresenter: the main menu's start-up and sign-in, driven by its view.
#pragma once

#include <string>

namespace Runeholm::UI::MainMenu {

class IMainMenuPresenter {
public:
    virtual ~IMainMenuPresenter() = default;
    virtual void OnAwake() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void SingInWithGoogle() = 0;
    virtual void SingInWithApple() = 0;
    virtual void VelmiraWebViewPresented() = 0;
    // Every address the web view reaches or fails to reach.
    virtual void VelmiraWebViewRedirect(std::string url) = 0;
};

} // namespace Runeholm::UI::MainMenu
