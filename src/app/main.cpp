// runeholm: the game client's entry point.
#include "app/CommandLine.h"
#include "app/GameClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/RealTimeLoop.h"

#include <csignal>
#include <cstdio>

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

    Runeholm::App::GameClient client;
    client.Start();
    auto& engine = client.GetEngine();

    if (options.Frames) {
        Platform::Engine::HeadlessRunner(engine, 1.0 / Application::TargetFrameRate()).RunFrames(*options.Frames);
        return 0;
    }

    // Every run is headless until the window arrives.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::fprintf(stderr, "runeholm %s: running without a window; Ctrl+C quits\n", Application::Version().c_str());
    Platform::Engine::RealTimeLoop(engine).Run([] { return stopRequested != 0; });
    return 0;
}
