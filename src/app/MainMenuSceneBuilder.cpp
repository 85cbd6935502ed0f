// MainMenuSceneBuilder: the "MainMenu" scene's layout: title, cards, sign-in buttons, web view bar, update panel.
#include "app/MainMenuSceneBuilder.h"

#include "app/SharedSceneObjects.h"
#include "app/UiLayout.h"
#include "main_menu/LoginButtonsController.h"
#include "main_menu/MainMenuView.h"
#include "platform/ui/Canvas.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using namespace UiLayout;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Ref;
using Runeholm::UI::MainMenu::LoginButtonsPositions;
using Runeholm::UI::MainMenu::MainMenuView;

namespace {

constexpr Vector2 SignInButtonSize { 780, 136 };

void Title(Engine& engine, GameObject& root)
{
    auto& glow = Box(engine, "Glow", root, { 0.5f, 1 }, { 0, -40 }, { 1000, 700 });
    Picture(glow, "glow").SetColor(Gold.WithAlpha(0.28f));
    auto& title = Box(engine, "Title", root, { 0.5f, 1 }, { 0, -200 }, { 1040, 210 });
    auto& name = Label(engine, title, "Runeholm", 160, Gold);
    name.Style = FontStyle::Bold;
    auto& ribbon = Box(engine, "Ribbon", root, { 0.5f, 1 }, { 0, -420 }, { 760, 110 });
    Picture(ribbon, "ribbon_4", true);
    Label(engine, ribbon, "Руны · Герои · Битвы", 46, Parchment);

    // The five crystal colours of the battle board.
    auto& crystals = Box(engine, "Crystals", root, { 0.5f, 1 }, { 0, -565 }, { 820, 130 });
    float x = -330;
    for (char const* crystal : { "crystal_human", "crystal_undead", "crystal_heal", "crystal_myth", "crystal_animal" }) {
        Picture(Box(engine, crystal, crystals, { 0.5f, 0.5f }, { x, 0 }, { 120, 120 }), crystal);
        x += 165;
    }
}

// Three heroes' cards in a row, the middle one raised.
void Cards(Engine& engine, GameObject& root)
{
    struct Card {
        char const* art;
        char const* emblem;
        char const* frame;
        Vector2 position;
        Vector2 size;
    };
    for (auto const& card : { Card { "background_human", "ability_shield", "card_frame_0", { -330, -770 }, { 290, 406 } },
                              Card { "background_undead", "ability_curse", "card_frame_1", { 330, -770 }, { 290, 406 } },
                              Card { "background_myth", "ability_witch_doctor", "card_frame_2", { 0, -730 }, { 330, 462 } } }) {
        auto& object = Box(engine, card.art, root, { 0.5f, 1 }, card.position, card.size);
        Picture(Fill(engine, "Art", object, 14, 14, 14, 14), card.art).PreserveAspect = false;
        Picture(Box(engine, "Emblem", object, { 0.5f, 0.5f }, {}, { card.size.X * 0.55f, card.size.X * 0.55f }), card.emblem);
        Picture(Fill(engine, "Frame", object), card.frame, true);
    }
}

// The sign-in buttons, laid out by how many are shown (the Apple one is hidden on this platform).
void SignInButtons(Engine& engine, GameObject& root, MainMenuView& view)
{
    auto& group = Box(engine, "LoginButtons", root, { 0.5f, 0 }, { 0, 170 }, { 820, 520 });
    auto& apple = Box(engine, "AppleButton", group, { 0.5f, 0.5f }, {}, SignInButtonSize);
    TextButton(engine, apple, "panel_light", "Войти через Apple", 50).OnClick.AddListener([&view] { view.SignInWithApple(); });
    auto& google = Box(engine, "GoogleButton", group, { 0.5f, 0.5f }, {}, SignInButtonSize);
    TextButton(engine, google, "button_blue", "Войти через Google", 50, Color::White()).OnClick.AddListener([&view] { view.SignInWithGoogle(); });
    auto& velmira = Box(engine, "VelmiraButton", group, { 0.5f, 0.5f }, {}, SignInButtonSize);
    TextButton(engine, velmira, "button", "Войти через Velmira", 50).OnClick.AddListener([&view] { view.SignInWithVelmira(); });
    view._appleButton = &apple;

    auto& slots = Box(engine, "Positions", group, { 0.5f, 0.5f }, {}, { 0, 0 });
    std::vector<LoginButtonsPositions> layouts;
    for (std::vector<float> const& rows : { std::vector<float> { 0 }, std::vector<float> { 90, -90 }, std::vector<float> { 170, 0, -170 } }) {
        std::vector<Ref<RectTransform>> positions;
        for (float y : rows)
            positions.emplace_back(RectTransform::Of(Box(engine, "Slot", slots, { 0.5f, 0.5f }, { 0, y }, SignInButtonSize)));
        layouts.emplace_back(std::move(positions));
    }
    group.AddComponent<UI::MainMenu::LoginButtonsController>().SetReferences(
        { RectTransform::Of(apple), RectTransform::Of(google), RectTransform::Of(velmira) }, std::move(layouts));
}

// Over the web view's top margin: the button that closes the page.
void WebViewBar(Engine& engine, GameObject& root, MainMenuView& view)
{
    auto& close = Box(engine, "CloseWebViewButton", root, { 1, 1 }, { -24, -24 }, { 112, 112 });
    Picture(close, "close");
    close.AddComponent<Button>().OnClick.AddListener([&view] { view.CloseWebView(); });
    view._closeWebViewButton = &close;
}

void UpdatePanel(Engine& engine, GameObject& root, MainMenuView& view)
{
    auto& panel = Fill(engine, "UpdateAppView", root);
    panel.AddComponent<Image>().SetColor(Veil);
    auto& window = Box(engine, "Window", panel, { 0.5f, 0.5f }, {}, { 900, 560 });
    Picture(window, "panel", true);
    Label(engine, Fill(engine, "Message", window, 50, 50, 60, 220), "Обновите приложение", 64, Gold).Style = FontStyle::Bold;
    auto& update = Box(engine, "UpdateButton", window, { 0.5f, 0 }, { 0, 60 }, { 520, 136 });
    TextButton(engine, update, "button_green", "Обновить", 54).OnClick.AddListener([&view] { view.GoToAppPage(); });
    view._updateAppView = &panel;
    panel.SetActive(false);
}

} // namespace

void MainMenuSceneBuilder::Build(Engine& engine, Injections::MainSceneInstaller& installer)
{
    SharedSceneObjects::Ensure(engine);
    installer._gameState = &SharedSceneObjects::CreateGameState(engine);

    auto& root = engine.CreateObject("MainMenu");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    Picture(Fill(engine, "Background", root), "scene_menu").PreserveAspect = false;
    auto& view = root.AddComponent<MainMenuView>();
    installer._mainMenuView = &view;

    Title(engine, root);
    Cards(engine, root);
    SignInButtons(engine, root, view);
    auto& version = Box(engine, "AppVersion", root, { 1, 0 }, { -30, 24 }, { 600, 56 });
    view._appVersion = &Label(engine, version, "", 34, Parchment.WithAlpha(0.7f), TextAnchor::MiddleRight);
    WebViewBar(engine, root, view);
    UpdatePanel(engine, root, view);
}

} // namespace Runeholm::App
