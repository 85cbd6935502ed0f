// runeholm: the game client's entry point and command line.
#include "app/GallerySceneBuilder.h"
#include "app/GameClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/RealTimeLoop.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/sdl/SdlWindowRenderer.h"
#include "platform/ui/UiSystem.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

void PrintUsage(std::FILE* out)
{
    std::fputs("usage: runeholm [--headless] [--gallery] [--frames N] [--screenshot FILE] [--version]\n"
               "  --headless         run without a window\n"
               "  --gallery          show every sprite and widget instead of the game\n"
               "  --frames N         run N frames (headless: on a virtual clock), then exit\n"
               "  --screenshot FILE  with --frames: write the last frame to FILE as PNG\n",
        out);
}

} // namespace

int main(int argc, char** argv)
{
    using Platform::Engine::Application;
    bool headless = false;
    bool gallery = false;
    std::optional<std::uint64_t> frames;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string_view const arg = argv[i];
        if (arg == "--version") {
            std::printf("runeholm %s\n", Application::Version().c_str());
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--gallery") {
            gallery = true;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            std::string_view const value = argv[++i];
            std::uint64_t count = 0;
            auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (error != std::errc() || end != value.data() + value.size()) {
                std::fprintf(stderr, "runeholm: --frames needs a whole number, not \"%s\"\n", argv[i]);
                return 2;
            }
            frames = count;
        } else {
            std::fprintf(stderr, "runeholm: unknown argument \"%s\"\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }

    if (!screenshot.empty() && !frames) {
        std::fputs("runeholm: --screenshot needs --frames N\n", stderr);
        return 2;
    }

    // The gallery runs on a bare engine: it needs no services.
    std::unique_ptr<Platform::Engine::Engine> galleryEngine;
    std::unique_ptr<Runeholm::App::GameClient> client;
    if (gallery) {
        galleryEngine = std::make_unique<Platform::Engine::Engine>();
        galleryEngine->RegisterScene(Runeholm::App::GallerySceneBuilder::SceneName, &Runeholm::App::GallerySceneBuilder::Build);
    } else {
        client = std::make_unique<Runeholm::App::GameClient>();
    }
    auto& engine = gallery ? *galleryEngine : client->GetEngine();

    std::unique_ptr<Platform::Ui::IRenderer> renderer;
    Platform::Ui::ISystemShell* shell = nullptr;
    try {
        if (headless) {
            renderer = std::make_unique<Platform::Sdl::HeadlessRenderer>();
        } else {
            auto window = std::make_unique<Platform::Sdl::SdlWindowRenderer>("Runeholm", 540, 960);
            shell = window.get();
            renderer = std::move(window);
        }
    } catch (std::exception const& e) {
        std::fprintf(stderr, "runeholm: %s\n", e.what());
        return 1;
    }
    int status = 0;
    {
        Platform::Ui::UiSystem ui(engine, *renderer, shell);
        if (!screenshot.empty())
            ui.RequestScreenshot(*frames, screenshot, [&status, &screenshot](std::string const& failure) {
                if (failure.empty())
                    return;
                std::fprintf(stderr, "runeholm: screenshot %s: %s\n", screenshot.c_str(), failure.c_str());
                status = 1;
            });
        if (gallery)
            engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneName);
        else
            client->Start();

        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        if (frames && headless) {
            Platform::Engine::HeadlessRunner(engine, 1.0 / Application::TargetFrameRate()).RunFrames(*frames);
        } else {
            std::uint64_t const limit = frames.value_or(0);
            Platform::Engine::RealTimeLoop(engine).Run([&] { return stopRequested != 0 || (limit && engine.FrameCount() >= limit); });
        }
        // Objects go before the UI system they draw through; the engine itself after it.
        engine.Shutdown();
    }
    return status;
}
