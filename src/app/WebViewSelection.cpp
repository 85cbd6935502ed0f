// WebViewSelection: the desktop's web views over the window, or the headless agent.
#include "app/WebViewSelection.h"

#include "platform/services/DesktopWebViewFactory.h"
#include "platform/services/HeadlessWebViewFactory.h"

namespace Runeholm::App {

using Data::DeploymentSettings;

std::unique_ptr<Platform::Services::IWebViewFactory> WebViewSelection::For(
    Platform::Ui::IHostWindow const* window, DeploymentSettings const& settings)
{
    if (!window)
        return std::make_unique<Platform::Services::HeadlessWebViewFactory>(Platform::Services::HeadlessSignIn {
            settings.Get(DeploymentSettings::HEADLESS_SIGN_IN_USER), settings.Get(DeploymentSettings::HEADLESS_SIGN_IN_PASSWORD) });
    // The lambda reads the placement at each call, so the factory gets the window's current area,
    // not the one at creation. It holds a bare pointer: the window must outlive its use.
    return std::make_unique<Platform::Services::DesktopWebViewFactory>(std::string(), [window] {
        auto const placement = window->Placement();
        return Platform::Services::WindowArea { placement.X, placement.Y, placement.Width, placement.Height };
    });
}

void WebViewSelection::FollowWindow(
    Platform::Engine::Engine& engine, Platform::Ui::IHostWindow const& window, Platform::Services::IWebViewFactory& factory)
{
    // The headless factory fails this cast, so no frame step is added for it.
    auto* desktop = dynamic_cast<Platform::Services::DesktopWebViewFactory*>(&factory);
    if (!desktop)
        return;
    // Starting from the present placement keeps the step quiet until something changes; mutable
    // lets it carry last between frames.
    engine.AddFrameStep(Platform::Engine::Engine::FramePhase::AfterUpdate, [&window, desktop, last = window.Placement()](double) mutable {
        auto const now = window.Placement();
        // If X goes from 100 to 120, this frame stores and reports it, and the next compares
        // equal.
        if (now.X == last.X && now.Y == last.Y && now.Width == last.Width && now.Height == last.Height)
            return;
        last = now;
        desktop->HostAreaChanged();
    });
}

} // namespace Runeholm::App
