// Screenshots of a real frame, in an SDL window (under the test display) and headless, checked by
// probing pixels at known places rather than against a stored image.
#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/sdl/SdlWindowRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Platform;
using namespace Platform::Ui;

namespace {

// The probed scene, on a 1080 × 1920 canvas shown in a 540 × 960 window (two units a pixel):
// a dark backdrop, a red picture, a Russian and a Chinese label, a button and a slider at 30 %.
void BuildScene(Engine::Engine& engine)
{
    auto& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    auto box = [&](char const* name, Rect r, Engine::GameObject* parent = nullptr) -> Engine::GameObject& {
        auto& object = engine.CreateObject(name, parent ? parent : &root);
        auto& rt = object.AddComponent<RectTransform>();
        rt.Place({ 0, 0 }, { r.X, r.Y }, { r.Width, r.Height });
        return object;
    };
    box("backdrop", { 0, 0, 1080, 1920 }).AddComponent<Image>().SetColor(Color::Bytes(20, 24, 40));
    box("picture", { 100, 1500, 300, 300 }).AddComponent<Image>().SetColor(Color::Bytes(230, 30, 30));
    auto& russian = box("russian", { 100, 1250, 880, 160 }).AddComponent<Text>("Привет, мир", 96, TextAnchor::MiddleLeft);
    russian.SetColor(Color::White());
    auto& chinese = box("chinese", { 100, 1050, 880, 160 }).AddComponent<Text>("你好，世界", 96, TextAnchor::MiddleLeft);
    chinese.SetColor(Color::Bytes(255, 230, 120));
    auto& button = box("button", { 240, 700, 600, 200 });
    button.AddComponent<Image>(Sprite::Named("button"), ImageType::Sliced);
    button.AddComponent<Button>();
    box("label", { 0, 0, 600, 200 }, &button).AddComponent<Text>("OK", 80, TextAnchor::MiddleCenter).SetColor(Color::Bytes(40, 20, 0));
    auto& slider = box("slider", { 140, 400, 800, 60 });
    slider.AddComponent<Image>(Sprite::Named("slider_track"), ImageType::Sliced);
    auto& fill = box("fill", { 0, 0, 0, 0 }, &slider);
    auto& fillRect = *RectTransform::Of(fill);
    fillRect.AnchorMin = { 0, 0 };
    fillRect.AnchorMax = { 0, 1 };
    fillRect.SizeDelta = { 0, 0 };
    fillRect.Pivot = { 0, 0.5f };
    fill.AddComponent<Image>(Sprite::Named("slider_fill"), ImageType::Sliced);
    auto& handle = box("handle", { 0, 0, 90, 90 }, &slider);
    auto& handleRect = *RectTransform::Of(handle);
    handleRect.AnchorMin = handleRect.AnchorMax = handleRect.Pivot = { 0, 0.5f };
    handleRect.Pivot = { 0.5f, 0.5f };
    handle.AddComponent<Image>(Sprite::Named("slider_handle"));
    auto& control = slider.AddComponent<Slider>();
    control.FillRect = &fillRect;
    control.HandleRect = &handleRect;
    control.SetValue(0.3f);
}

struct Pixels {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface { nullptr, SDL_FreeSurface };

    explicit Pixels(std::string const& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    // At canvas point (x, y), y up.
    SDL_Color At(float x, float y) const
    {
        int const px = static_cast<int>(x / 2), py = static_cast<int>((1920 - y) / 2);
        auto const* p = static_cast<std::uint8_t const*>(surface->pixels) + py * surface->pitch + px * 4;
        return { p[0], p[1], p[2], p[3] };
    }
    // How many pixels of a canvas rectangle differ clearly from the backdrop.
    int Inked(Rect r) const
    {
        int count = 0;
        for (float y = r.Y; y < r.YMax(); y += 2)
            for (float x = r.X; x < r.XMax(); x += 2) {
                SDL_Color const c = At(x, y);
                count += std::abs(c.r - 20) + std::abs(c.g - 24) + std::abs(c.b - 40) > 120;
            }
        return count;
    }
};

void ExpectTheScene(std::string const& path)
{
    Pixels const png(path);
    ASSERT_NE(png.surface, nullptr) << IMG_GetError();
    ASSERT_EQ(png.surface->w, 540);
    ASSERT_EQ(png.surface->h, 960);
    SDL_Color const backdrop = png.At(1000, 1850);
    EXPECT_NEAR(backdrop.r, 20, 3);
    EXPECT_NEAR(backdrop.b, 40, 3);
    SDL_Color const picture = png.At(250, 1650);
    EXPECT_GT(picture.r, 200);
    EXPECT_LT(picture.g, 60);
    // Both labels put ink where their glyphs are and none far to their right.
    EXPECT_GT(png.Inked({ 100, 1250, 500, 160 }), 300);
    EXPECT_GT(png.Inked({ 100, 1050, 500, 160 }), 300);
    EXPECT_EQ(png.Inked({ 900, 1050, 80, 360 }), 0);
    // The button's amber face above its label, its dark label in the middle.
    SDL_Color const face = png.At(300, 860);
    EXPECT_GT(face.r, 180);
    EXPECT_GT(face.r, face.b + 80);
    // The slider: gold fill in its first 30 %, the dark track after it.
    SDL_Color const filled = png.At(140 + 120, 430);
    SDL_Color const empty = png.At(140 + 600, 430);
    EXPECT_GT(filled.r, 150);
    EXPECT_GT(filled.r, filled.b + 60);
    EXPECT_LT(empty.r, 80);
}

// RUNEHOLM_SCREENSHOT_DIR keeps the pictures for a look; otherwise they go to the temp folder.
std::string ShotPath(char const* name)
{
    if (char const* keep = std::getenv("RUNEHOLM_SCREENSHOT_DIR"))
        return (std::filesystem::path(keep) / (std::string(name) + ".png")).string();
    return (std::filesystem::temp_directory_path() / (std::string("runeholm-") + name + "-" + std::to_string(::getpid()) + ".png"))
        .string();
}

} // namespace

TEST(Screenshot, AWindowFrameShowsTextInBothScriptsAndEveryControl)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    // Drawn in software: the display's GL driver keeps allocations past exit that the leak checker
    // would report.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine(dispatcher);
    Sdl::SdlWindowRenderer window("Runeholm screenshot test", 540, 960);
    ASSERT_EQ(window.PixelSize(), (Vector2 { 540, 960 }));
    UiSystem ui(engine, window, &window);
    BuildScene(engine);
    std::string failure = "not written";
    std::string const path = ShotPath("window");
    ui.RequestScreenshot(3, path, [&](std::string const& error) { failure = error; });
    Engine::HeadlessRunner(engine).RunFrames(3);
    ASSERT_EQ(failure, "");
    ExpectTheScene(path);
    if (!std::getenv("RUNEHOLM_SCREENSHOT_DIR"))
        std::filesystem::remove(path);
}

TEST(Screenshot, AHeadlessFrameRastersTheSameScene)
{
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine(dispatcher);
    Sdl::HeadlessRenderer renderer({ 540, 960 });
    UiSystem ui(engine, renderer);
    BuildScene(engine);
    Engine::HeadlessRunner(engine).RunFrames(2);
    std::string const path = ShotPath("headless");
    renderer.SaveScreenshot(path);
    ExpectTheScene(path);
    if (!std::getenv("RUNEHOLM_SCREENSHOT_DIR"))
        std::filesystem::remove(path);
}

TEST(Screenshot, ASlicedPanelAtFractionalPixelsHasNoSeamBetweenItsSlices)
{
    // Two units a pixel: the panel starts and ends between pixels (as a popup centred on a canvas
    // of any height does), where neighbouring slices used to leave a row or a column of the
    // backdrop between them.
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine(dispatcher);
    Sdl::HeadlessRenderer renderer({ 540, 960 });
    UiSystem ui(engine, renderer);
    auto& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>().Stretch();
    auto& backdrop = engine.CreateObject("backdrop", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().SetColor(Color::Bytes(20, 24, 40));
    Rect const panel { 100.6f, 300.8f, 877.6f, 653.6f };
    auto& object = engine.CreateObject("panel", &root);
    object.AddComponent<RectTransform>().Place({ 0, 0 }, { panel.X, panel.Y }, { panel.Width, panel.Height });
    object.AddComponent<Image>(Sprite::Named("panel"), ImageType::Sliced);
    Engine::HeadlessRunner(engine).RunFrames(1);
    std::string const path = ShotPath("sliced-seams");
    renderer.SaveScreenshot(path);
    Pixels const png(path);
    ASSERT_NE(png.surface, nullptr) << IMG_GetError();
    // Every pixel through the panel's middle row and middle column, frame included, is the
    // panel's, not the backdrop showing through.
    auto backdropAt = [&](float x, float y) {
        SDL_Color const c = png.At(x, y);
        return std::abs(c.r - 20) <= 3 && std::abs(c.g - 24) <= 3 && std::abs(c.b - 40) <= 3;
    };
    int seams = 0;
    for (float y = panel.Y + 6; y < panel.YMax() - 6; y += 2)
        seams += backdropAt(panel.Center().X, y);
    for (float x = panel.X + 6; x < panel.XMax() - 6; x += 2)
        seams += backdropAt(x, panel.Center().Y);
    EXPECT_EQ(seams, 0);
    if (!std::getenv("RUNEHOLM_SCREENSHOT_DIR"))
        std::filesystem::remove(path);
}

TEST(Screenshot, AnUnwritablePathFailsNamingTheStep)
{
    Sdl::HeadlessRenderer renderer({ 8, 8 });
    try {
        renderer.SaveScreenshot("/nonexistent-folder/shot.png");
        FAIL() << "no error";
    } catch (std::exception const& e) {
        EXPECT_NE(std::string(e.what()).find("write PNG"), std::string::npos) << e.what();
    }
}
