// ProjectInstaller: project-wide single instances, in their binding order.
#include "app/ProjectInstaller.h"

#include "api/GoogleAccountPrefsStore.h"
#include "api/HttpClientFactory.h"
#include "api/ImagesRepository.h"
#include "api/LocalSignOut.h"
#include "api/SessionHandler.h"
#include "api/repositories/MaintenanceRepository.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/FileIO.h"
#include "core/SecurePlayerPrefs.h"
#include "hubs/connection/EventsHub.h"
#include "hubs/connection/EventsHubConnectionFactory.h"
#include "hubs/events/EventsRepository.h"
#include "main_menu/MaintenanceScreenPresenter.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/net/http/HttpClient.h"
#include "platform/services/DesktopFirebase.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/services/DesktopWebViewFactory.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/services/IAppleAuthManager.h"
#include "shell/DiContainerExtensions.h"
#include "shell/HeroPortraitLoader.h"
#include "shell/HttpResponseHandler.h"
#include "shell/ScenesController.h"
#include "shell/ViewManager.h"

namespace Runeholm::Injections {

using Platform::Di::Container;

namespace {

// The desktop's Google sign-in talks to the identity service's development issuer; with no
// identity service configured it has no issuer and every sign-in reports a developer error.
std::string GoogleIssuer()
{
    auto const identity = ::Data::EnvironmentConst::OAuthApiBaseUrl();
    return identity.empty() ? std::string() : identity + "/dev-google";
}

} // namespace

void ProjectInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1.
    container.Bind<IScenesController>().To<ScenesController>();
    // 2.
    container.Bind<Runeholm::Data::IHttpResponseHandler>().ToFactory<HttpResponseHandler>(
        [](Container& scope) { return std::make_unique<HttpResponseHandler>(scope.Resolve<IScenesController>()); });
    // 3. The engine's plain store (the secure one keeps its entries there) unless the run chose one.
    if (!container.HasBinding<Platform::Engine::PlayerPrefs>())
        container.Bind<Platform::Engine::PlayerPrefs>().ToInstance(Platform::Engine::PlayerPrefs::Default());
    container.Bind<::Data::IPlayerPrefs>().ToFactory<::Data::SecurePlayerPrefs>([](Container& scope) {
        return std::make_unique<::Data::SecurePlayerPrefs>(scope.Resolve<Platform::Engine::PlayerPrefs>(),
            ::Data::DeploymentSettings::Current().Get(::Data::DeploymentSettings::PREFS_PASS_PHRASE));
    });
    // 4. Sign in with Apple manager (only where the platform supports it; a desktop does not)
    // Firebase and Google sign-in as this platform has them: push messages stay off, and Google
    // sign-in runs in the sign-in web view, remembering its account in the secure store.
    container.Bind<Platform::Services::IFirebase>().To<Platform::Services::DesktopFirebase>();
    // The run may have chosen its web views already (a headless run, tests).
    if (!container.HasBinding<Platform::Services::IWebViewFactory>()) {
        container.Bind<Platform::Services::IWebViewFactory>().ToFactory<Platform::Services::DesktopWebViewFactory>([](Container& scope) {
            return std::make_unique<Platform::Services::DesktopWebViewFactory>(
                std::string {}, std::function<Platform::Services::WindowArea()> {}, scope.Resolve<Platform::Async::MainThreadDispatcher>());
        });
    }
    container.Bind<Platform::Services::IGoogleAccountStore>().ToFactory<::Data::GoogleAccountPrefsStore>(
        [](Container& scope) { return std::make_unique<::Data::GoogleAccountPrefsStore>(scope.Resolve<::Data::IPlayerPrefs>()); });
    container.Bind<Platform::Services::IGoogleSignIn>().ToFactory<Platform::Services::DesktopGoogleSignIn>([](Container& scope) {
        return std::make_unique<Platform::Services::DesktopGoogleSignIn>(GoogleIssuer(), ::Data::EnvironmentConst::OAuthRedirectUrl(),
            scope.Resolve<Platform::Services::IGoogleAccountStore>(), &scope.Resolve<Platform::Services::IWebViewFactory>());
    });
    // The one local sign-out, for the profile's logout (the session handler runs the same routine).
    container.Bind<::Data::LocalSignOut>().ToFactory<::Data::LocalSignOut>([](Container& scope) {
        return std::make_unique<::Data::LocalSignOut>(scope.Resolve<::Data::IPlayerPrefs>(), scope.Resolve<Platform::Engine::PlayerPrefs>(),
            scope.Resolve<Platform::Services::IGoogleSignIn>());
    });
    // 5. The Apple manager is optional: bound only where the platform has Sign in with Apple.
    container.Bind<::Data::SessionHandler>().ToFactory<::Data::SessionHandler>([](Container& scope) {
        return std::make_unique<::Data::SessionHandler>(scope.Resolve<::Data::IPlayerPrefs>(),
            scope.Resolve<Runeholm::Data::IHttpResponseHandler>(), scope.TryResolve<Platform::Services::IAppleAuthManager>(),
            scope.Resolve<Platform::Services::IGoogleSignIn>(), scope.Resolve<Platform::Engine::PlayerPrefs>(),
            scope.Resolve<Platform::Async::MainThreadDispatcher>());
    });
    // 6.
    container.Bind<Platform::Net::HttpClient>().ToFactory<Platform::Net::HttpClient>([](Container& scope) {
        return std::make_unique<Platform::Net::HttpClient>(::Data::HttpClientFactory(scope.Resolve<::Data::SessionHandler>()).Create());
    });
    // 7.
    container.Bind<::Data::IFileIO>().ToFactory<::Data::FileIO>([](Container& scope) {
        return std::make_unique<::Data::FileIO>(
            Platform::Engine::Application::PersistentDataPath().string(), scope.Resolve<Platform::Async::MainThreadDispatcher>());
    });
    // 8.
    container.Bind<::Data::SignalRHub::EventsHubConnectionFactory>().ToFactory<::Data::SignalRHub::EventsHubConnectionFactory>(
        [](Container& scope) {
            return std::make_unique<::Data::SignalRHub::EventsHubConnectionFactory>(scope.Resolve<Platform::Async::MainThreadDispatcher>());
        });
    // 9.
    container.Bind<::Data::SignalRHub::IEventsHub>().ToFactory<::Data::SignalRHub::EventsHub>([](Container& scope) {
        return std::make_unique<::Data::SignalRHub::EventsHub>(scope.Resolve<::Data::SignalRHub::EventsHubConnectionFactory>());
    });
    // 10.
    container.Bind<::Data::Repositories::IEventsRepository>().ToFactory<::Data::Repositories::EventsRepository>([](Container& scope) {
        return std::make_unique<::Data::Repositories::EventsRepository>(
            scope.Resolve<::Data::SignalRHub::IEventsHub>(), scope.Resolve<::Data::IPlayerPrefs>());
    });
    // 11.
    container.Bind<Runeholm::Data::Repositories::IMaintenanceRepository>().ToFactory<Runeholm::Data::Repositories::MaintenanceRepository>(
        [](Container& scope) {
            return std::make_unique<Runeholm::Data::Repositories::MaintenanceRepository>(
                scope.Resolve<Platform::Net::HttpClient>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
        });
    // 12.
    DiContainerExtensions::ToSceneInstanceByTag<::UI::IViewManager, ::UI::ViewManager>(container.Bind<::UI::IViewManager>(), "ViewManager");
    // 13. The maintenance screen makes its own presenter; this one needs a view bound in the
    // resolving scope, and no scope binds one, so resolving it fails as the composition's error.
    container.Bind<Runeholm::UI::MainMenu::IMaintenanceScreenPresenter>().ToFactory<Runeholm::UI::MainMenu::MaintenanceScreenPresenter>(
        [](Container& scope) {
            return std::make_unique<Runeholm::UI::MainMenu::MaintenanceScreenPresenter>(
                scope.Resolve<Runeholm::UI::MainMenu::IMaintenanceScreenView>());
        });
    // The hero portraits outlive the scene that asks for them, so their loader has a repository of
    // its own over the project's client, stores and file access.
    container.Bind<::UI::HeroPortraitLoader>().ToFactory<::UI::HeroPortraitLoader>([](Container& scope) {
        auto images = std::make_unique<::Data::Repositories::ImagesRepository>(scope.Resolve<Platform::Net::HttpClient>(),
            scope.Resolve<::Data::IPlayerPrefs>(), scope.Resolve<::Data::IFileIO>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
        return std::make_unique<::UI::HeroPortraitLoader>(
            std::move(images), std::make_shared<Platform::Sdl::SdlImageDecoder>(), scope.Resolve<Platform::Async::MainThreadDispatcher>());
    });
}

} // namespace Runeholm::Injections
