// One UI frame's layout and draw list for a canvas of 500 widgets, on the headless renderer.
#include "platform/engine/Engine.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace Platform::Ui;

namespace {

// 100 cards in a masked grid, each a frame image, a portrait image, a name, a level and a button:
// 500 widgets, 200 of them texts in Latin, Cyrillic and Chinese.
void BuildCards(Engine::Engine& engine)
{
    // The tree is Canvas, Viewport, Grid, then the cards. A card is a widget itself and has four
    // children, so 100 cards make the 500; the three objects above them come on top.
    auto& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    auto& viewport = engine.CreateObject("Viewport", &root);
    viewport.AddComponent<RectTransform>().Stretch(20, 20, 100, 20);
    viewport.AddComponent<Mask>();
    auto& grid = engine.CreateObject("Grid", &viewport);
    grid.AddComponent<RectTransform>().Stretch();
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.CellSize = { 200, 280 };
    layout.Spacing = { 10, 10 };
    char const* names[] = { "Рыцарь", "Knight", "骑士", "Ведьма" };
    for (int i = 0; i < 100; ++i) {
        auto& card = engine.CreateObject("Card", &grid);
        card.AddComponent<RectTransform>();
        // Three frame names take turns over the cards, while the portrait and the button use one
        // sprite name each throughout.
        card.AddComponent<Image>(Sprite::Named("card_frame_" + std::to_string(i % 3)), ImageType::Sliced);
        auto& portrait = engine.CreateObject("Portrait", &card);
        portrait.AddComponent<RectTransform>().Stretch(16, 16, 16, 80);
        portrait.AddComponent<Image>(Sprite::Named("background_human"));
        auto& name = engine.CreateObject("Name", &card);
        name.AddComponent<RectTransform>().Place({ 0.5f, 0 }, { 0, 40 }, { 180, 40 });
        // Each of the four names appears on 25 cards, so half the names are Cyrillic and a quarter
        // each Latin and Chinese.
        name.AddComponent<Text>(names[i % 4], 30);
        auto& level = engine.CreateObject("Level", &card);
        level.AddComponent<RectTransform>().Place({ 0, 1 }, { 10, -10 }, { 60, 40 });
        // The number makes all 100 level texts different, and the tags add markup to each.
        level.AddComponent<Text>("<b>" + std::to_string(i) + "</b>", 28);
        auto& button = engine.CreateObject("Button", &card);
        button.AddComponent<RectTransform>().Place({ 1, 1 }, { -8, -8 }, { 48, 48 });
        button.AddComponent<Image>(Sprite::Named("close"));
        button.AddComponent<Button>();
    }
}

// Builds the scene once, outside the timed loop. Each iteration then times one BuildFrame and one
// Render over an unchanged tree, so creating the objects is not part of the figure.
void UiFrame500Widgets(benchmark::State& state)
{
    // Declared in order of dependence: the engine takes the dispatcher, and the UI system takes
    // the engine and the renderer, so destruction runs the other way round.
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine(dispatcher);
    Sdl::HeadlessRenderer renderer({ 1080, 1920 });
    UiSystem ui(engine, renderer);
    BuildCards(engine);
    DrawList frame;
    ui.BuildFrame(frame); // first layout of every text
    for (auto _ : state) {
        ui.BuildFrame(frame);
        renderer.Render(frame);
        benchmark::DoNotOptimize(frame.Size());
    }
    // Reports the size of the last frame's draw list beside the time, which shows whether a change
    // in speed comes with a change in the amount drawn.
    state.counters["commands"] = static_cast<double>(frame.Size());
    engine.Shutdown();
}
BENCHMARK(UiFrame500Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
