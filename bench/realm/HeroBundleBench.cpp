// Building the hero picture bundle from the installed art set (once per database; kept afterwards).
#include "realm/assets/ArtMap.h"
#include "realm/assets/HeroBundleBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Builds the bundle from the art map and the art folder and reports its size next to the time.
// Without the art set the benchmark is skipped with a message.
void PaintedHeroBundle(benchmark::State& state)
{
    Realm::Assets::HeroBundleOptions options;
    options.artDir = Realm::Assets::ArtMap::DefaultArtDir;
    if (!std::filesystem::is_directory(options.artDir)) {
        state.SkipWithError("the art set (wesnoth-1.16-data) is not installed");
        return;
    }
    // Loaded before the loop, so reading the map isn't timed.
    options.artMapText = Realm::Assets::ArtMap::LoadShippedText();
    std::size_t size = 0;
    for (auto _ : state) {
        auto bundle = Realm::Assets::HeroBundleBuilder::Build(options, [](std::string const&) {});
        size = bundle.bytes.size();
        benchmark::DoNotOptimize(bundle.bytes.data());
    }
    state.counters["MB"] = static_cast<double>(size) / (1024 * 1024);
}
// A fixed three passes instead of letting the library choose a count.
BENCHMARK(PaintedHeroBundle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
