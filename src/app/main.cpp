// runeholm: the game client's entry point.
#include "app/CommandLine.h"
#include "app/GallerySceneBuilder.h"
#include "app/GameClient.h"
#include "app/ServerSelection.h"
#include "app/WebViewSelection.h"
#include "core/DeploymentSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RealTimeLoop.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/sdl/SdlImageFiles.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlWindowRenderer.h"
#include "platform/ui/UiSystem.h"
#include "ui_kit/PaintedArt.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv)
{
    using Platform::Engine::Application;
    using Runeholm::App::CommandLine;

    CommandLine options;
    try {
        options = CommandLine::Parse(argc, argv);
    } catch (Runeholm::App::CommandLineError const& e) {
        std::fprintf(stderr, "runeholm: %s\n%s", e.what(), CommandLine::Usage());
        return 2;
    }
    if (options.Help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("runeholm %s\n", Application::Version().c_str());
        return 0;
    }

    // Start-up failures the player can fix end here, before a realm is started, with status 2.
    if (!options.Headless && !Platform::Sdl::SdlRuntime::DisplayAvailable()) {
        std::fputs("runeholm: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless\n", stderr);
        return 2;
    }
    try {
        Data::DeploymentSettings::Current();
    } catch (Data::SettingsError const& e) {
        std::fprintf(stderr, "runeholm: %s\n", e.what());
        return 2;
    }

    // Painted portraits and backdrops from the packaged art set, decoded when first drawn; the main
    // menu's while the client starts.
    Platform::Sdl::SdlImageFiles imageFiles;
    // Decodes still running finish before the files go.
    struct ArtInstalled {
        ~ArtInstalled() { Runeholm::UiKit::PaintedArt::Uninstall(); }
    } const artInstalled;
    {
        auto const artDir = Runeholm::UiKit::PaintedArt::ArtDir();
        auto const mapping = Platform::Engine::Resources::LoadText("Art/ArtMap");
        try {
            if (!mapping || !Runeholm::UiKit::PaintedArt::Install(imageFiles, artDir, *mapping, true))
                std::fprintf(stderr, "runeholm: no art set at %s (install wesnoth-1.16-data); procedural pictures\n", artDir.c_str());
        } catch (std::exception const& e) {
            std::fprintf(stderr, "runeholm: %s; procedural pictures\n", e.what());
        }
    }

    // The gallery runs on a bare engine: it needs no services and no realm.
    std::unique_ptr<Platform::Services::EmbeddedRealm> realm;
    std::unique_ptr<Platform::Engine::Engine> galleryEngine;
    std::unique_ptr<Runeholm::App::GameClient> client;
    if (options.Gallery) {
        galleryEngine = std::make_unique<Platform::Engine::Engine>();
        Runeholm::App::GallerySceneBuilder::Register(*galleryEngine);
    } else {
        try {
            realm = Runeholm::App::ServerSelection::Apply(Data::DeploymentSettings::Current(), Application::PersistentDataPath());
        } catch (std::exception const& e) {
            // The main menu still opens; its requests then fail with their own errors.
            std::fprintf(stderr, "runeholm: %s\n", e.what());
        }
        client = std::make_unique<Runeholm::App::GameClient>();
    }
    auto& engine = options.Gallery ? *galleryEngine : client->GetEngine();

    std::unique_ptr<Platform::Ui::IRenderer> renderer;
    Platform::Ui::ISystemShell* shell = nullptr;
    Platform::Ui::IHostWindow* hostWindow = nullptr;
    try {
        if (options.Headless) {
            renderer = std::make_unique<Platform::Sdl::HeadlessRenderer>(
                Platform::Ui::Vector2 { static_cast<float>(options.WindowWidth), static_cast<float>(options.WindowHeight) });
        } else {
            auto window = std::make_unique<Platform::Sdl::SdlWindowRenderer>("Runeholm", options.WindowWidth, options.WindowHeight);
            shell = window.get();
            hostWindow = window.get();
            renderer = std::move(window);
        }
    } catch (std::exception const& e) {
        std::fprintf(stderr, "runeholm: %s\n", e.what());
        return 1;
    }
    // A headless run never opens a window of its own, the sign-in page's included.
    if (client) {
        auto webViews = Runeholm::App::WebViewSelection::For(hostWindow, Data::DeploymentSettings::Current());
        if (hostWindow)
            Runeholm::App::WebViewSelection::FollowWindow(engine, *hostWindow, *webViews);
        client->UseWebViewFactory(std::move(webViews));
        auto const& settings = Data::DeploymentSettings::Current();
        if (options.Headless && !settings.Get(Data::DeploymentSettings::HEADLESS_SIGN_IN_USER).empty()
            && !settings.Get(Data::DeploymentSettings::HEADLESS_SIGN_IN_PASSWORD).empty())
            client->SignInByItself();
    }

    int status = 0;
    {
        Platform::Ui::UiSystem ui(engine, *renderer, shell);
        if (!options.Screenshot.empty())
            ui.RequestScreenshot(*options.Frames, options.Screenshot, [&status, &options](std::string const& failure) {
                if (failure.empty())
                    return;
                std::fprintf(stderr, "runeholm: screenshot %s: %s\n", options.Screenshot.c_str(), failure.c_str());
                status = 1;
            });
        if (options.Gallery)
            engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneOf(options.GalleryPage));
        else
            client->Start();

        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        // The game talks to its servers, which count real time: a headless run keeps to it unless
        // asked for the virtual clock. The gallery talks to none.
        if (options.Headless && options.Frames && (options.Fast || options.Gallery)) {
            Platform::Engine::HeadlessRunner(engine, 1.0 / Application::TargetFrameRate()).RunFrames(*options.Frames);
        } else if (options.Headless && options.Fast) {
            Platform::Engine::HeadlessRunner(engine, 1.0 / Application::TargetFrameRate())
                .RunUntil([&] { return stopRequested != 0 || engine.IsQuitRequested(); }, UINT64_MAX);
        } else {
            std::uint64_t const limit = options.Frames.value_or(0);
            Platform::Engine::RealTimeLoop(engine).Run([&] { return stopRequested != 0 || (limit && engine.FrameCount() >= limit); });
        }
        // Objects go before the UI system they draw through; the engine itself after it.
        engine.Shutdown();
    }
    return status;
}
