// HeroPortraitLoader over a bundle no server would send: the pictures that decode become the
// state's portraits (registered under their names), the one that does not is left out; a state
// gone before the pictures are ready is not touched.
#include "shell/HeroPortraitLoader.h"

#include "platform/async/RunSync.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/ui/SpriteLibrary.h"
#include "shell/GameState.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A bundle as the server lays it out.
Bytes Bundle(std::vector<std::pair<std::string, Bytes>> const& entries)
{
    // The layout is eight marker bytes, the number 1 and the entry count in four bytes each, then
    // for each entry a two-byte name length, the name, a four-byte data length and the data. There
    // is no padding and no terminator, so one wrong length shifts everything after it.
    Bytes out { 'R', 'H', 'B', 'U', 'N', 'D', 'L', 'E' };
    // Writes the low byte first whatever the machine's own order: put(300, 2) appends 44 and then
    // 1. Bits above the given width are dropped without notice.
    auto put = [&](std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(1, 4);
    put(entries.size(), 4);
    for (auto const& [name, data] : entries) {
        put(name.size(), 2);
        out.insert(out.end(), name.begin(), name.end());
        put(data.size(), 4);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// The picture goes through a temporary file because the writer takes a path. The process id keeps
// test programs running side by side apart, but calls within one process reuse the same name and
// must not overlap.
Bytes Png(int width, int height)
{
    auto* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The pitch is the real length of a row in memory and may exceed width * 4, so it is used for
    // the size. Every byte becomes 180, alpha included.
    std::memset(surface->pixels, 180, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height));
    auto const path = std::filesystem::temp_directory_path() / ("rh-portrait-" + std::to_string(::getpid()) + ".png");
    Platform::Sdl::PngWriter::Write(surface, path.string());
    SDL_FreeSurface(surface);
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Answers both requests with the same bytes. The coroutines read the member when they run, so the
// repository must outlive its tasks.
struct FixedBundle final : Data::Repositories::IImagesRepository {
    explicit FixedBundle(Bytes bytes)
        : bytes(std::move(bytes))
    {
    }
    Platform::Async::Task<Bytes> GetHeroImagesAssetBundle() override { co_return bytes; }
    Platform::Async::Task<Bytes> GetAssetBundle(std::string, std::string, std::string) override { co_return bytes; }
    Bytes bytes;
};

} // namespace

TEST(HeroPortraitLoader, KeepsThePicturesThatDecodeAndLeavesOutTheOneThatDoesNot)
{
    Platform::Async::MainThreadDispatcher dispatcher;
    // The broken entry stands between two good ones, so the test also shows that a failed picture
    // does not stop those after it.
    auto const bundle = Bundle({ { "name-test-a_evo-0_mult-1", Png(4, 3) }, { "name-test-b_evo-0_mult-1", { 'n', 'o', 'p', 'e' } },
        { "name-test-c_evo-2_mult-1.5", Png(2, 2) } });
    UI::HeroPortraitLoader loader(std::make_unique<FixedBundle>(bundle), std::make_shared<Platform::Sdl::SdlImageDecoder>(), dispatcher);
    UI::GameState state;
    std::vector<std::size_t> arrivals;
    auto subscription = state.Subscribe([&](UI::GameStateChange const& change) {
        if (auto const* arrived = std::get_if<UI::HeroIconsArrived>(&change))
            arrivals.push_back(arrived->Count);
    });
    // The dispatcher is handed over so that work posted back to the main thread can run while this
    // thread waits; ten seconds is the limit.
    Platform::Async::RunSync(loader.Load(&state), std::chrono::seconds(10), dispatcher);

    ASSERT_EQ(state.HeroIcons.size(), 2u);
    // One piece of news for the whole bundle, counting the two pictures kept and not the three
    // sent.
    EXPECT_EQ(arrivals, std::vector<std::size_t> { 2 });
    EXPECT_EQ(state.HeroIcons[0].Name(), "name-test-a_evo-0_mult-1");
    EXPECT_EQ(state.HeroIcons[1].Name(), "name-test-c_evo-2_mult-1.5");
    EXPECT_FALSE(state.HeroIcon("name-test-b_evo-0_mult-1").IsSet());
    // The picture is 4 by 3, not square, so swapped width and height would be noticed.
    auto const size = Platform::Ui::SpriteLibrary::Instance().NativeSize(state.HeroIcon("name-test-a_evo-0_mult-1"));
    EXPECT_EQ(size.X, 4);
    EXPECT_EQ(size.Y, 3);
}

TEST(HeroPortraitLoader, LeavesAStateThatWentBeforeThePicturesWereReady)
{
    Platform::Async::MainThreadDispatcher dispatcher;
    UI::HeroPortraitLoader loader(std::make_unique<FixedBundle>(Bundle({ { "name-test-gone_evo-0_mult-1", Png(2, 2) } })),
        std::make_shared<Platform::Sdl::SdlImageDecoder>(), dispatcher);
    auto state = std::make_unique<UI::GameState>();
    // Started up to the decoding on the worker, then the state goes.
    Platform::Async::CapturedTask<void> load(loader.Load(state.get()));
    // Nothing has drained the dispatcher yet, so work posted back to this thread can run only in
    // the loop below, when the state is already gone.
    state.reset();
    // At most 1000 rounds of up to 10 ms each, about ten seconds, so a load that never ends fails
    // the test instead of hanging it.
    for (int round = 0; round < 1000 && !load.IsDone(); ++round)
        dispatcher.WaitForWork(std::chrono::milliseconds(10)), dispatcher.Drain();
    // Asserted so that Take is never called on an unfinished load.
    ASSERT_TRUE(load.IsDone());
    EXPECT_NO_THROW(load.Take());
}
