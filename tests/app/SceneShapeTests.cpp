// The scene layouts at the window shapes players have (9:16, 3:4, about 8:7, 16:9): the main
// menu's sign-in buttons stay off the hero cards, the City's profile card below its header,
// everything a player taps inside the window, and the backdrop covers the window unstretched.
#include "app/CitySceneBuilder.h"
#include "app/GallerySceneBuilder.h"
#include "app/MainMenuSceneBuilder.h"
#include "app/MainSceneInstaller.h"

#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Ui::Rect;
using Ui::RectTransform;
using Ui::Vector2;

namespace {

// Loads scenes without a display, resizes the window through the four sizes below and compares the
// resulting rectangles. The SceneShape fixture owns the engine, the frame runner, the renderer and
// the UI system, and its helpers look up objects by path, gather controls and measure texts. A
// test registers and loads its scene, then for each size sets the pixel size and runs a frame
// before measuring, so the rectangles belong to the new size. Layout checks work in canvas units,
// while the backdrop check reads the drawn quad in window pixels.
std::vector<Vector2> const WindowSizes { { 540, 960 }, { 768, 1024 }, { 800, 700 }, { 1280, 720 } };

// The casts keep the label to whole pixels: { 540, 960 } gives "540x960" in a failure message.
std::string Name(Vector2 window)
{
    return std::to_string(static_cast<int>(window.X)) + "x" + std::to_string(static_cast<int>(window.Y));
}

// No tolerance here, unlike Inside: an intersection that IsEmpty does not report as empty counts
// as an overlap, however thin.
bool Apart(Rect a, Rect b)
{
    return Rect::Intersect(a, b).IsEmpty();
}

// The members depend on their order: the dispatcher is built before the engine that takes it, and
// the engine and renderer before the UI system that takes both.
struct SceneShape : ::testing::Test {
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };

    // A destructor's body runs before the members are destroyed, so the engine shuts down while
    // the UI system, renderer and dispatcher still exist.
    ~SceneShape() override { engine.Shutdown(); }

    Engine::GameObject& Root(char const* name)
    {
        for (auto* root : engine.SceneRoots())
            if (root->Name() == name)
                return *root;
        // Throwing ends the test with the missing name in the report; a reference return leaves no
        // way to say "not found".
        throw std::runtime_error(std::string("no root ") + name);
    }
    // The path is relative to the root, with child names joined by slashes. A renamed or moved
    // object fails the test with its path in the message.
    Rect RectOf(Engine::GameObject& root, char const* path)
    {
        auto* object = root.Find(path);
        if (!object)
            throw std::runtime_error(std::string("no object ") + path);
        return RectTransform::Of(*object)->WorldRect();
    }
    bool Inside(Rect r) const
    {
        // The limit is the canvas size, not the window's pixels, because WorldRect is compared in
        // canvas units.
        Vector2 const size = ui.CanvasSize();
        // Slack for float rounding: on a canvas 540 wide, a right edge at 540.005 passes and one
        // at 540.02 fails.
        float const e = 0.01f;
        return r.X >= -e && r.Y >= -e && r.XMax() <= size.X + e && r.YMax() <= size.Y + e;
    }
    // Every active button and input field under the root.
    std::vector<Engine::GameObject*> Controls(Engine::GameObject& root)
    {
        std::vector<Engine::GameObject*> found;
        // An explicit stack replaces recursion. It visits the last child first, which does no harm
        // because callers compare the controls pairwise.
        std::vector<Engine::GameObject*> open { &root };
        while (!open.empty()) {
            auto* object = open.back();
            open.pop_back();
            // Children are pushed further down, so skipping an inactive object skips its whole
            // subtree.
            if (!object->ActiveInHierarchy())
                continue;
            if (object->GetComponent<Ui::Button>() || object->GetComponent<Ui::InputField>())
                found.push_back(object);
            // A control's own children are walked too, so a button nested inside another is found
            // and then fails the overlap check.
            for (std::size_t i = 0; i < object->ChildCount(); ++i)
                open.push_back(&object->Child(i));
        }
        return found;
    }
    void ExpectControlsInsideAndApart(Engine::GameObject& root, Vector2 window)
    {
        auto const controls = Controls(root);
        // Without this, an empty list would pass by checking nothing. ASSERT returns from this
        // helper alone; the calling test goes on.
        ASSERT_FALSE(controls.empty());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            Rect const r = RectTransform::Of(*controls[i])->WorldRect();
            EXPECT_TRUE(Inside(r)) << controls[i]->Name() << " at " << Name(window);
            // Starting at i + 1 compares each pair once and no control with itself: three controls
            // give (0,1), (0,2) and (1,2).
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_TRUE(Apart(r, RectTransform::Of(*controls[j])->WorldRect()))
                    << controls[i]->Name() << " and " << controls[j]->Name() << " at " << Name(window);
        }
    }
    // The first object under the root whose name starts with `name`.
    static Engine::GameObject* Named(Engine::GameObject& root, std::string const& name)
    {
        // The object itself is tried before its children, depth first. Inactive objects match as
        // well, so a caller that cares must check ActiveInHierarchy.
        if (root.Name().starts_with(name))
            return &root;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* found = Named(root.Child(i), name))
                return found;
        return nullptr;
    }
    // Every shown text fits its box at the size best fit chose, measured with the real font.
    int ExpectTextsFit(Engine::GameObject& root, Vector2 window)
    {
        std::vector<Engine::GameObject*> open { &root };
        int texts = 0;
        while (!open.empty()) {
            auto* object = open.back();
            open.pop_back();
            if (!object->ActiveInHierarchy())
                continue;
            // Empty texts are neither measured nor counted. Callers require a count above zero, so
            // a scene that shows no text cannot pass unnoticed.
            if (auto* text = object->GetComponent<Ui::Text>(); text && !text->GetText().empty()) {
                ++texts;
                auto const& layout = text->Layout();
                Vector2 const box = RectTransform::Of(*object)->Size();
                // The width is compared in addition to the layout's own Fits flag; the height is
                // only printed on failure.
                EXPECT_TRUE(layout.Fits && layout.Preferred.X <= box.X + 0.01f)
                    << '"' << text->GetText() << "\" overflows at " << Name(window) << ": " << layout.Preferred.X << "x"
                    << layout.Preferred.Y << " in " << box.X << "x" << box.Y;
            }
            for (std::size_t i = 0; i < object->ChildCount(); ++i)
                open.push_back(&object->Child(i));
        }
        return texts;
    }
    // A gallery page showing one centred window (on the view manager's or the overlay's canvas).
    void ExpectAPageWithOneWindow(char const* page, char const* holder)
    {
        Runeholm::App::GallerySceneBuilder::Register(engine);
        engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneOf(page));
        for (Vector2 window : WindowSizes) {
            renderer.SetPixelSize(window);
            // On the first pass no frame has run since LoadScene, so these frames both bring the
            // page up and lay it out.
            runner.RunFrames(2);
            int windows = 0;
            int texts = 0;
            // The window may sit on either canvas, so windows and texts are summed over the
            // canvases and judged after the loop.
            for (auto* canvas : ui.Canvases()) {
                auto& root = canvas->GetGameObject();
                texts += ExpectTextsFit(root, window);
                auto* shown = Named(root, holder);
                // The condition moves `shown` from the holder to its "Window" child. A missing
                // holder, a missing child or an inactive window leaves the count as it was.
                if (shown && (shown = shown->Find("Window")) && shown->ActiveInHierarchy()) {
                    ++windows;
                    EXPECT_TRUE(Inside(RectTransform::Of(*shown)->WorldRect())) << page << " at " << Name(window);
                }
                // A canvas without controls is skipped because the helper asserts that there is at
                // least one.
                if (!Controls(root).empty())
                    ExpectControlsInsideAndApart(root, window);
            }
            EXPECT_EQ(windows, 1) << page << " at " << Name(window);
            EXPECT_GT(texts, 0) << page << " at " << Name(window);
        }
    }
    // The backdrop's picture as drawn: the first quad of the frame, in window pixels.
    void ExpectBackdropCovers(Vector2 window)
    {
        // Needs a frame already run at this window size, since it reads the commands of the last
        // one.
        auto const& commands = renderer.LastFrame().Commands();
        ASSERT_FALSE(commands.empty());
        Rect const drawn = commands.front().Bounds;
        EXPECT_TRUE(drawn.X <= 0.5f && drawn.Y <= 0.5f && drawn.XMax() >= window.X - 0.5f && drawn.YMax() >= window.Y - 0.5f)
            << Name(window);
        // Covering without stretching means spilling over: at 1280x720 a 9:16 picture 1280 wide is
        // about 2276 tall.
        EXPECT_NEAR(drawn.Width / drawn.Height, 9.f / 16, 0.01f) << "unstretched at " << Name(window);
    }
};

} // namespace

TEST_F(SceneShape, TheMainMenusSignInButtonsStayOffTheCardsAtEveryWindowShape)
{
    Runeholm::Injections::MainSceneInstaller installer;
    // The lambda holds the installer by reference, so the installer is declared first and must
    // still exist when the scene is built.
    engine.RegisterScene("MainMenu", [&installer](Engine::Engine& e) { Runeholm::App::MainMenuSceneBuilder::Build(e, installer); });
    engine.LoadScene("MainMenu");
    runner.RunFrames(1);
    auto& menu = Root("MainMenu");
    // This button has to be off, which is why the overlap checks below read just the other two
    // sign-in buttons.
    ASSERT_FALSE(menu.Find("LoginButtons/AppleButton")->ActiveSelf());
    for (Vector2 window : WindowSizes) {
        renderer.SetPixelSize(window);
        runner.RunFrames(1);
        Rect const google = RectOf(menu, "LoginButtons/GoogleButton");
        Rect const velmira = RectOf(menu, "LoginButtons/VelmiraButton");
        for (char const* card : { "Showcase/Cards/background_human", "Showcase/Cards/background_myth", "Showcase/Cards/background_undead",
                 "Showcase/Title", "Showcase/Crystals" }) {
            Rect const r = RectOf(menu, card);
            EXPECT_TRUE(Inside(r)) << card << " at " << Name(window);
            EXPECT_TRUE(Apart(r, google) && Apart(r, velmira)) << card << " under a sign-in button at " << Name(window);
        }
        ExpectControlsInsideAndApart(menu, window);
        EXPECT_GT(ExpectTextsFit(menu, window), 0);
        ExpectBackdropCovers(window);
    }
}

TEST_F(SceneShape, TheCitysEntriesHangBelowItsHeaderAtEveryWindowShape)
{
    Runeholm::App::GallerySceneBuilder::Register(engine);
    engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneOf("city"));
    runner.RunFrames(1);
    auto& city = Root("City");
    for (Vector2 window : WindowSizes) {
        renderer.SetPixelSize(window);
        runner.RunFrames(1);
        Rect const header = RectOf(city, "Profile");
        // Two objects are called "Profile": the header directly under the root, and this card
        // among the navigation entries.
        Rect const card = RectOf(city, "Navigation/Entries/Profile");
        EXPECT_TRUE(Inside(header) && Inside(card)) << Name(window);
        // Y grows upwards on the canvas, so the card's top edge must lie below the header's bottom
        // edge; touching counts as a failure.
        EXPECT_LT(card.YMax(), header.Y) << "the entries overlap the header at " << Name(window);
        // The header leaves 40 canvas units free in total: a canvas 540 wide needs a header 500
        // wide.
        EXPECT_NEAR(header.Width, ui.CanvasSize().X - 40, 0.01f) << "the header spans the window at " << Name(window);
        for (char const* balance : { "Profile/Balances/Fur", "Profile/Balances/Gem", "Profile/Balances/Energy", "Profile/Nickname" }) {
            Rect const r = RectOf(city, balance);
            // The intersection equals r only when r lies wholly within the header, and the
            // comparison has no slack.
            EXPECT_EQ(Rect::Intersect(r, header), r) << balance << " leaves the header at " << Name(window);
        }
        EXPECT_TRUE(Apart(RectOf(city, "Version"), card)) << Name(window);
        ExpectControlsInsideAndApart(city, window);
        EXPECT_GT(ExpectTextsFit(city, window), 0);
        ExpectBackdropCovers(window);
    }
}

TEST_F(SceneShape, TheGallerysPanelsStayInsideTheWindowAndApart)
{
    Runeholm::App::GallerySceneBuilder::Register(engine);
    engine.LoadScene(Runeholm::App::GallerySceneBuilder::SceneName);
    runner.RunFrames(1);
    auto& gallery = Root("Canvas");
    for (Vector2 window : WindowSizes) {
        renderer.SetPixelSize(window);
        runner.RunFrames(1);
        Rect const sprites = RectOf(gallery, "Sprites");
        Rect const controls = RectOf(gallery, "Controls");
        Rect const title = RectOf(gallery, "Title");
        EXPECT_TRUE(Inside(sprites) && Inside(controls) && Inside(title)) << Name(window);
        // Three panels make three pairs, and each is compared.
        EXPECT_TRUE(Apart(sprites, controls) && Apart(sprites, title) && Apart(controls, title)) << Name(window);
        ExpectControlsInsideAndApart(gallery, window);
        EXPECT_GT(ExpectTextsFit(gallery, window), 0);
        ExpectBackdropCovers(window);
    }
}

TEST_F(SceneShape, TheMaintenanceScreenStaysInsideTheWindowWithItsTextsInTheirBoxes)
{
    // The first name selects the gallery scene; the second is the name prefix searched for on the
    // canvases.
    ExpectAPageWithOneWindow("maintenance", "MaintenanceScreen");
}

TEST_F(SceneShape, TheErrorPopupStaysInsideTheWindowWithItsTextsInTheirBoxesAndItsButtonsApart)
{
    ExpectAPageWithOneWindow("popup", "ErrorPopup");
}
