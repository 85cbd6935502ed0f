// WebViewSelection: which web views a run of the client shows the sign-in page in.
#pragma once

#include "core/DeploymentSettings.h"
#include "platform/services/IWebViewFactory.h"
#include "platform/ui/IHostWindow.h"

#include <memory>

namespace Runeholm::App {

class WebViewSelection {
public:
    // With a window: the desktop's helper windows, placed over it. Without one (--headless): the
    // windowless agent, which signs in with HEADLESS_SIGN_IN_USER and HEADLESS_SIGN_IN_PASSWORD.
    static std::unique_ptr<Platform::Services::IWebViewFactory> For(Platform::Ui::IHostWindow const* window,
                                                                    ::Data::DeploymentSettings const& settings);
};

} // namespace Runeholm::App
