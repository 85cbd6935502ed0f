// runeholm: the game client's entry point and command line.
#include "app/GameClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/RealTimeLoop.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

void PrintUsage(std::FILE* out)
{
    std::fputs("usage: runeholm [--headless] [--frames N] [--version]\n"
               "  --headless   run without a window\n"
               "  --frames N   run N frames on a virtual clock, then exit\n",
        out);
}

} // namespace

int main(int argc, char** argv)
{
    using Platform::Engine::Application;
    bool headless = false;
    std::optional<std::uint64_t> frames;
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

    Runeholm::App::GameClient client;
    client.Start();
    auto& engine = client.GetEngine();

    if (frames) {
        Platform::Engine::HeadlessRunner(engine, 1.0 / Application::TargetFrameRate()).RunFrames(*frames);
        return 0;
    }

    // No window yet: every run is headless until the UI toolkit brings one.
    (void)headless;
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::fprintf(stderr, "runeholm %s: running without a window; Ctrl+C quits\n", Application::Version().c_str());
    Platform::Engine::RealTimeLoop(engine).Run([] { return stopRequested != 0; });
    return 0;
}
