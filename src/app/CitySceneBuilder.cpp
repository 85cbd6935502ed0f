// CitySceneBuilder: the "City" scene's layout: the city behind, the profile header on top, the main screen's
// entries under it, and the templates of the City's screens.
#include "app/CitySceneBuilder.h"

#include "app/SharedSceneObjects.h"
#include "city/CityMenuView.h"
#include "city/CityNavigation.h"
#include "city/CityScreen.h"
#include "city/ProfileScreenView.h"
#include "city/ProfileView.h"
#include "shell/ViewManager.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "shell/Settings.h"
#include "ui_kit/Grid.h"
#include "ui_kit/Header.h"
#include "ui_kit/IconWithAmount.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Panel.h"
#include "ui_kit/TextButton.h"
#include "ui_kit/WideLayout.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using namespace UiKit;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

constexpr float HeaderTop = 40;
constexpr float HeaderHeight = 270;
constexpr float WideHeaderHeight = 150;
constexpr float CardGap = 50;
constexpr float ScreenGap = 30;
constexpr float VersionBand = 100;
constexpr Vector2 CloseSize { 600, 130 };
constexpr Vector2 EntrySize { 760, 140 };
constexpr float EntrySpacing = 36;
constexpr Vector2 CardSize { 940, 700 };
constexpr Vector2 BalanceSize { 310, 88 };
constexpr float BalanceSpacing = 30;

// Labels of the layout in the player's language (the settings object outlives the main menu).
std::string Phrase(char const* phrase)
{
    return ::UI::Settings::GetTranslatedPhraseIfPossible(phrase);
}

// The header: the nickname, and the three balances in a row under it.
::UI::City::ProfileView& ProfileHeader(Engine& engine, GameObject& root)
{
    auto& header = Header(engine, "Profile", root, HeaderHeight, HeaderTop);
    auto& view = header.AddComponent<::UI::City::ProfileView>();
    auto& nick = Anchored(engine, "Nickname", header, Anchor::TopLeft, { 44, -30 }, { 950, 90 });
    view._nick
        = &Label(engine, nick, "", { .Size = TypeScale::Title, .Ink = Palette::Gold, .Alignment = TextAnchor::MiddleLeft, .Wrap = false });

    auto& balances
        = Anchored(engine, "Balances", header, Anchor::BottomLeft, { 24, 28 }, { 3 * BalanceSize.X + 2 * BalanceSpacing, BalanceSize.Y });
    auto& row = balances.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = BalanceSpacing;
    row.ChildAlignment = TextAnchor::MiddleLeft;
    auto balance = [&](char const* name, char const* icon) -> Text& {
        return IconWithAmount(engine, Anchored(engine, name, balances, Anchor::Center, {}, BalanceSize), icon);
    };
    view._fur = &balance("Fur", "icon_fur");
    view._gem = &balance("Gem", "icon_gem");
    view._energy = &balance("Energy", "icon_energy");
    // A wide header has room for the balances at the right of the nickname, on one line.
    auto& wide = header.AddComponent<WideLayout>();
    auto* headerRect = RectTransform::Of(header);
    Placement thin = Placement::Of(*headerRect);
    thin.Size.Y = WideHeaderHeight;
    wide.Add(*headerRect, thin);
    wide.Add(*RectTransform::Of(nick), Placement::At(Anchor::Left, { 44, 0 }, RectTransform::Of(nick)->SizeDelta));
    wide.Add(*RectTransform::Of(balances), Placement::At(Anchor::Right, { -24, 0 }, RectTransform::Of(balances)->SizeDelta));
    return view;
}

// Where a City screen goes: the window below the header, above the version line, so that the
// header's balances stay in sight on every screen.
GameObject& ScreenArea(Engine& engine, GameObject& root)
{
    auto& area = Stretched(engine, "Screen", root, { 0, 0, HeaderTop + WideHeaderHeight + ScreenGap, VersionBand });
    auto* rect = RectTransform::Of(area);
    Placement const wide = Placement::Of(*rect);
    rect->Stretch(0, 0, HeaderTop + HeaderHeight + ScreenGap, VersionBand);
    area.AddComponent<WideLayout>().Add(*rect, wide);
    return area;
}

// A City screen's template: its area veiled (the main screen's entries under it take no taps), a
// way back at the bottom of what `content` leaves, and what ties it to this City.
::UI::City::CityScreen& ScreenTemplate(Engine& engine, char const* name, ::UI::ViewKey key, GameObject& city, float contentHeight)
{
    auto& root = engine.CreateTemplate(name);
    root.AddComponent<RectTransform>().Stretch();
    auto& area = ScreenArea(engine, root);
    Panel(area, PanelStyle::Veil);
    auto& screen = root.AddComponent<::UI::City::CityScreen>();
    screen._key = key;
    screen._city = &city;
    auto& back = Anchored(engine, "Close", area, Anchor::Top, { 0, -(ScreenGap + contentHeight + CardGap) }, CloseSize);
    screen._closeButton = &TextButton(engine, back, ButtonStyle::Blue, Phrase("Назад"));
    return screen;
}

// The profile screen: the nickname again, its input with a submit, the logout.
::UI::BaseView& ProfileScreen(Engine& engine, GameObject& city)
{
    auto& root = ScreenTemplate(engine, "ProfileScreen", ::UI::ViewKey::Profile, city, CardSize.Y).GetGameObject();
    auto& view = root.AddComponent<::UI::City::ProfileScreenView>();
    view._key = ::UI::ViewKey::Profile;
    auto& card = Anchored(engine, "ProfileCard", *root.Find("Screen"), Anchor::Top, { 0, -ScreenGap }, CardSize);
    Panel(card, PanelStyle::Dark);
    Label(engine, Anchored(engine, "Title", card, Anchor::Top, { 0, -40 }, { 860, 70 }), Phrase("Профиль"),
        { .Size = TypeScale::Heading, .Ink = Palette::Gold, .Wrap = false });
    view._nickInProfile = &Label(engine, Anchored(engine, "NicknameInProfile", card, Anchor::Top, { 0, -130 }, { 860, 100 }), "",
        { .Size = TypeScale::Title * 1.125f, .Wrap = false });
    Label(engine, Anchored(engine, "NewNicknameCaption", card, Anchor::TopLeft, { 40, -270 }, { 860, 56 }), Phrase("Никнейм"),
        { .Size = TypeScale::Caption, .Alignment = TextAnchor::MiddleLeft, .Wrap = false });

    auto& field = Anchored(engine, "NewNickname", card, Anchor::TopLeft, { 40, -336 }, { 600, 120 });
    Panel(field, PanelStyle::Field);
    TextStyle const entry { .Size = TypeScale::Body, .Alignment = TextAnchor::MiddleLeft, .Wrap = false };
    auto& placeholder = Label(engine, Anchored(engine, "Placeholder", field, Anchor::Center, {}, { 560, 110 }), Phrase("Никнейм"),
        { .Size = TypeScale::Body, .Ink = Palette::Muted, .Alignment = TextAnchor::MiddleLeft, .Wrap = false });
    auto& typed = Label(engine, Anchored(engine, "Text", field, Anchor::Center, {}, { 560, 110 }), "", entry);
    typed.RichText = false;
    auto& input = field.AddComponent<InputField>();
    input.TextComponent = &typed;
    input.Placeholder = &placeholder;
    input.CharacterLimit = 24;
    view._newNickname = &input;
    auto& submit = Anchored(engine, "SubmitNickname", card, Anchor::TopRight, { -40, -336 }, { 220, 120 });
    view._submitButton = &TextButton(engine, submit, ButtonStyle::Gold, "OK");

    auto& logout = Anchored(engine, "Logout", card, Anchor::Bottom, { 0, 60 }, { 600, 130 });
    view._logoutButton = &TextButton(engine, logout, ButtonStyle::Red, Phrase("Выйти"));
    return view;
}

// The City's screens that are built, by key; a new screen adds its template here and its entry
// appears on the main screen.
struct ScreenBuilder {
    ::UI::ViewKey Key;
    ::UI::BaseView& (*Build)(Engine&, GameObject& city);
};
constexpr ScreenBuilder Screens[] = {
    { ::UI::ViewKey::Profile, &ProfileScreen },
};

// The main screen: an entry for every City screen whose template the view manager has, in the
// navigation's order.
void MainScreen(Engine& engine, GameObject& root, ::UI::ViewPrefabMap& templates)
{
    auto& area = ScreenArea(engine, root);
    area.SetName("Navigation");
    auto& menu = root.AddComponent<::UI::City::CityMenuView>();
    // As many columns as the window holds: one on a phone, a row on a wide window.
    auto& list = TopBand(engine, "Entries", area, EntrySize.Y, ScreenGap, EntrySpacing);
    Grid(list, EntrySize, { EntrySpacing, EntrySpacing }, 0, true);
    for (auto const& entry : ::UI::City::CityNavigation::Entries()) {
        if (!templates[entry.Screen])
            continue;
        auto& button = Anchored(engine, ::UI::ToString(entry.Screen), list, Anchor::Top, {}, EntrySize);
        TextButton(engine, button, ButtonStyle::Gold, Phrase(entry.Caption)).OnClick.AddListener([&menu, key = entry.Screen] {
            menu.Open(key);
        });
    }
}

} // namespace

void CitySceneBuilder::Build(Engine& engine, Injections::CitySceneInstaller& installer)
{
    auto& manager = SharedSceneObjects::Ensure(engine);

    auto& root = ScreenCanvas(engine, "City");
    root.AddComponent<WideLayout>();
    Backdrop(engine, root, "scene_city");
    auto& view = ProfileHeader(engine, root);
    auto& templates = *manager._prefabs;
    for (auto const& screen : Screens)
        templates._views.emplace_back(&screen.Build(engine, root));
    MainScreen(engine, root, templates);
    auto& version = Anchored(engine, "Version", root, Anchor::Bottom, { 0, 24 }, { 1000, 50 });
    view._appVersion = &Label(engine, version, "", { .Size = TypeScale::Small, .Wrap = false });

    installer._profileView = &view;
}

} // namespace Runeholm::App
