// MainMenuSceneBuilder: the "MainMenu" scene's layout: title, cards, sign-in buttons, web view bar, update panel.
#include "app/MainMenuSceneBuilder.h"

#include "app/SharedSceneObjects.h"
#include "main_menu/LoginButtonsController.h"
#include "main_menu/MainMenuView.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/PaintedArt.h"
#include "ui_kit/Panel.h"
#include "ui_kit/TextButton.h"
#include "ui_kit/WideLayout.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using namespace UiKit;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Ref;
using Runeholm::UI::MainMenu::LoginButtonsPositions;
using Runeholm::UI::MainMenu::MainMenuView;

namespace {

// Builds the main menu as a tree of objects under one canvas and wires it to its view. Build makes
// the shared objects and the view first, then passes the view to the helpers, whose buttons call
// its methods on a click and which store in it the objects it has to reach later. The game state
// and the view go to the installer, whose bindings read them afterwards. The sizes below serve
// both arrangements: the anchored one and the two columns of a wide window.
constexpr Vector2 SignInButtonSize { 780, 136 };
// The title and the cards: one reference column, above the buttons on a portrait window and
// beside them on a wide one.
constexpr Vector2 ShowcaseSize { 1080, 1220 };
// Tall enough for three buttons: the outer slots lie 170 from the centre and a button reaches 68
// further, so the column takes 2 × 238 = 476 of the 520.
constexpr Vector2 SignInSize { 820, 520 };

// Returns the image so that a caller can still tint it or turn the kept aspect ratio off.
Image& Picture(GameObject& object, char const* sprite)
{
    auto& image = object.AddComponent<Image>(Sprite::Named(sprite));
    image.PreserveAspect = true;
    return image;
}

// The vertical offsets are measured from the showcase's top and must be moved together: the title
// ends at 200 + 210 = 410 and the ribbon starts at 420; the ribbon ends at 530 and the crystals
// start at 565; they end at 695 and the cards start at 720, ending at 1200 of the showcase's 1220.
void Title(Engine& engine, GameObject& showcase)
{
    Picture(Anchored(engine, "Glow", showcase, Anchor::Top, { 0, -40 }, { 1000, 700 }), "glow").SetColor(Palette::Gold.WithAlpha(0.28f));
    auto& title = Anchored(engine, "Title", showcase, Anchor::Top, { 0, -200 }, { 1040, 210 });
    Label(engine, title, "Runeholm", { .Size = TypeScale::Display, .Ink = Palette::Gold, .Bold = true, .Wrap = false });
    auto& ribbon = Anchored(engine, "Ribbon", showcase, Anchor::Top, { 0, -420 }, { 760, 110 });
    ribbon.AddComponent<Image>(Sprite::Named("ribbon_4"), ImageType::Sliced);
    Label(engine, ribbon, "Руны · Герои · Битвы", { .Size = TypeScale::Body, .Wrap = false }, { 70, 70, 10, 10 });

    // The five crystal colours of the battle board, in a row.
    auto& crystals = Anchored(engine, "Crystals", showcase, Anchor::Top, { 0, -565 }, { 820, 130 });
    // The group places its children itself, which is why the crystals are created without an
    // offset. Five of 120 with four gaps of 45 take 780 of the 820.
    auto& row = crystals.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 45;
    row.ChildAlignment = TextAnchor::MiddleCenter;
    for (char const* crystal : { "crystal_human", "crystal_undead", "crystal_heal", "crystal_myth", "crystal_animal" })
        Picture(Anchored(engine, crystal, crystals, Anchor::Center, {}, { 120, 120 }), crystal);
}

// Three heroes' cards in a row, the middle one larger: painted portraits from the art set, else
// the abilities' emblems.
void Cards(Engine& engine, GameObject& showcase)
{
    auto& cards = Anchored(engine, "Cards", showcase, Anchor::Top, { 0, -720 }, { 1000, 480 });
    // The cards take 290 + 330 + 290 and two gaps of 20, 950 of the 1000; the middle one's height
    // of 462 just fits the row's 480.
    auto& row = cards.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 20;
    row.ChildAlignment = TextAnchor::MiddleCenter;
    struct Card {
        char const* art;
        char const* emblem;
        char const* frame;
        Vector2 size;
    };
    auto const heroes = PaintedArt::MainMenuHeroes();
    int index = 0;
    for (auto const& card : { Card { "background_human", "ability_shield", "card_frame_0", { 290, 406 } },
             Card { "background_myth", "ability_witch_doctor", "card_frame_2", { 330, 462 } },
             Card { "background_undead", "ability_curse", "card_frame_1", { 290, 406 } } }) {
        auto& object = Anchored(engine, card.art, cards, Anchor::Center, {}, card.size);
        // The background has to fill the card to its inset edges, so Picture's kept aspect ratio
        // is switched off for it alone.
        Picture(Stretched(engine, "Art", object, Insets::All(14)), card.art).PreserveAspect = false;
        // The choice is made card by card: with two heroes the first two cards show portraits and
        // the third its emblem. Heroes beyond the third are not used.
        if (index < static_cast<int>(heroes.size())) {
            auto const sprite = PaintedArt::PortraitSprite(heroes[static_cast<size_t>(index)]);
            Picture(Stretched(engine, "Portrait", object, Insets::All(14)), sprite.c_str());
        } else {
            Picture(Anchored(engine, "Emblem", object, Anchor::Center, {}, { card.size.X * 0.55f, card.size.X * 0.55f }), card.emblem);
        }
        ++index;
        // Created after the art and the portrait or emblem, so that the frame's border lies over
        // their edges.
        Stretched(engine, "Frame", object).AddComponent<Image>(Sprite::Named(card.frame), ImageType::Sliced);
    }
}

// The sign-in buttons, laid out by how many are shown (the Apple one is hidden on this platform).
GameObject& SignInButtons(Engine& engine, GameObject& root, MainMenuView& view)
{
    // The three buttons all start at the group's centre; their places come from the slots handed
    // to the controller below. The click handlers hold the view by reference, so it must live as
    // long as the buttons do; it sits on the root object above them.
    auto& group = Anchored(engine, "LoginButtons", root, Anchor::Bottom, { 0, 170 }, SignInSize);
    auto& apple = Anchored(engine, "AppleButton", group, Anchor::Center, {}, SignInButtonSize);
    TextButton(engine, apple, ButtonStyle::Light, "Войти через Apple").OnClick.AddListener([&view] { view.SignInWithApple(); });
    auto& google = Anchored(engine, "GoogleButton", group, Anchor::Center, {}, SignInButtonSize);
    TextButton(engine, google, ButtonStyle::Blue, "Войти через Google").OnClick.AddListener([&view] { view.SignInWithGoogle(); });
    auto& velmira = Anchored(engine, "VelmiraButton", group, Anchor::Center, {}, SignInButtonSize);
    TextButton(engine, velmira, ButtonStyle::Gold, "Войти через Velmira").OnClick.AddListener([&view] { view.SignInWithVelmira(); });
    view._appleButton = &apple;
    view._velmiraButton = &velmira;

    // One, two and three buttons: a column centred in the group.
    auto& slots = Anchored(engine, "Positions", group, Anchor::Center, {}, { 0, 0 });
    // The entry at index i holds i + 1 slots, from the top down, so the order of the row lists
    // matters. Slots are empty objects of a button's size. Two buttons stand 180 apart, which
    // leaves a gap of 180 - 136 = 44; three stand 170 apart, with gaps of 34.
    std::vector<LoginButtonsPositions> layouts;
    for (std::vector<float> const& rows :
        { std::vector<float> { 0 }, std::vector<float> { 90, -90 }, std::vector<float> { 170, 0, -170 } }) {
        std::vector<Ref<RectTransform>> positions;
        for (float y : rows)
            positions.emplace_back(RectTransform::Of(Anchored(engine, "Slot", slots, Anchor::Center, { 0, y }, SignInButtonSize)));
        layouts.emplace_back(std::move(positions));
    }
    // The buttons are listed from the top down like the slots. The layouts are moved into the
    // controller and can't be used here afterwards.
    group.AddComponent<UI::MainMenu::LoginButtonsController>().SetReferences(
        { RectTransform::Of(apple), RectTransform::Of(google), RectTransform::Of(velmira) }, std::move(layouts));
    return group;
}

// Over the web view's top margin: the button that closes the page.
void WebViewBar(Engine& engine, GameObject& root, MainMenuView& view)
{
    auto& close = Anchored(engine, "CloseWebViewButton", root, Anchor::TopRight, { -24, -24 }, { 112, 112 });
    Picture(close, "close");
    close.AddComponent<Button>().OnClick.AddListener([&view] { view.CloseWebView(); });
    view._closeWebViewButton = &close;
}

// A veil over the whole canvas with a window in its middle. The message's inset of 220 keeps it
// clear of the button, which reaches 60 + 136 = 196 up from the window's bottom edge.
void UpdatePanel(Engine& engine, GameObject& root, MainMenuView& view)
{
    auto& panel = Stretched(engine, "UpdateAppView", root);
    Panel(panel, PanelStyle::Veil);
    auto& window = Anchored(engine, "Window", panel, Anchor::Center, {}, { 900, 560 });
    Panel(window, PanelStyle::Framed);
    Label(engine, Stretched(engine, "Message", window, { 50, 50, 60, 220 }), "Обновите приложение",
        { .Size = TypeScale::Title, .Ink = Palette::Gold, .Bold = true });
    auto& update = Anchored(engine, "UpdateButton", window, Anchor::Bottom, { 0, 60 }, { 520, 136 });
    TextButton(engine, update, ButtonStyle::Green, "Обновить").OnClick.AddListener([&view] { view.GoToAppPage(); });
    view._updateAppView = &panel;
    // Starts hidden; the view holds the panel through _updateAppView and can show it from there.
    panel.SetActive(false);
}

} // namespace

// Has to run before the installer's bindings, since the references it stores there belong to the
// scene just built. A rebuilt scene replaces them with its own.
void MainMenuSceneBuilder::Build(Engine& engine, Injections::MainSceneInstaller& installer)
{
    SharedSceneObjects::Ensure(engine);
    installer._gameState = &SharedSceneObjects::CreateGameState(engine);

    auto& root = ScreenCanvas(engine, "MainMenu");
    Backdrop(engine, root, "scene_menu");
    // Added before any button exists, because the helpers' click handlers capture it.
    auto& view = root.AddComponent<MainMenuView>();
    installer._mainMenuView = &view;

    auto& showcase = Anchored(engine, "Showcase", root, Anchor::Top, {}, ShowcaseSize);
    Title(engine, showcase);
    Cards(engine, showcase);
    auto& signIn = SignInButtons(engine, root, view);
    // The anchors given at creation stack the showcase above the buttons. For a wide window these
    // placements centre the two at a quarter and three quarters of the width, with their sizes
    // unchanged.
    auto& columns = root.AddComponent<WideLayout>();
    columns.Add(*RectTransform::Of(showcase), Placement::CentredAt({ 0.25f, 0.5f }, {}, ShowcaseSize));
    columns.Add(*RectTransform::Of(signIn), Placement::CentredAt({ 0.75f, 0.5f }, {}, SignInSize));

    auto& version = Anchored(engine, "AppVersion", root, Anchor::BottomRight, { -30, 24 }, { 600, 56 });
    // Empty at build time: the view receives the label so that the text can be set later.
    view._appVersion = &Label(engine, version, "",
        { .Size = TypeScale::Small, .Ink = Palette::Parchment.WithAlpha(0.7f), .Alignment = TextAnchor::MiddleRight, .Wrap = false });
    // The close button and the update panel are made last so that they lie over the rest of the
    // menu, the panel on top.
    WebViewBar(engine, root, view);
    UpdatePanel(engine, root, view);
}

} // namespace Runeholm::App
