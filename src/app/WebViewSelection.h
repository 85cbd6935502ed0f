// WebViewSelection: which web views a run of the client shows the sign-in page in.
#pragma once

#include "core/DeploymentSettings.h"
#include "platform/engine/Engine.h"
#include "platform/services/IWebViewFactory.h"
#include "platform/ui/IHostWindow.h"

#include <memory>

namespace Runeholm::App {

class WebViewSelection {
public:
    // With a window: the desktop's helper windows, placed over it. Without one (--headless): the
    // windowless agent, which signs in with HEADLESS_SIGN_IN_USER and HEADLESS_SIGN_IN_PASSWORD.
    static std::unique_ptr<Platform::Services::IWebViewFactory> For(
        Platform::Ui::IHostWindow const* window, ::Data::DeploymentSettings const& settings);
    // Keeps the desktop's open pages over the window as it moves or changes size (a check each
    // frame); other web views need nothing. The window and the factory outlive the engine's frames.
    static void FollowWindow(
        Platform::Engine::Engine& engine, Platform::Ui::IHostWindow const& window, Platform::Services::IWebViewFactory& factory);
};

} // namespace Runeholm::App
