// CitySceneBuilder: the "City" scene's layout: the city behind, the profile header and card on top.
#include "app/CitySceneBuilder.h"

#include "app/SharedSceneObjects.h"
#include "city/ProfileView.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "shell/Settings.h"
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
constexpr Vector2 CardSize { 940, 700 };
constexpr Vector2 BalanceSize { 310, 88 };
constexpr float BalanceSpacing = 30;

// Labels of the layout in the player's language (the settings object outlives the main menu).
std::string Phrase(char const* phrase) { return ::UI::Settings::GetTranslatedPhraseIfPossible(phrase); }

// The header: the nickname, and the three balances in a row under it.
::UI::City::ProfileView& ProfileHeader(Engine& engine, GameObject& root)
{
    auto& header = Header(engine, "Profile", root, HeaderHeight, HeaderTop);
    auto& view = header.AddComponent<::UI::City::ProfileView>();
    auto& nick = Anchored(engine, "Nickname", header, Anchor::TopLeft, { 44, -30 }, { 950, 90 });
    view._nick = &Label(engine, nick, "", { .Size = TypeScale::Title, .Ink = Palette::Gold, .Alignment = TextAnchor::MiddleLeft, .Wrap = false });

    auto& balances = Anchored(engine, "Balances", header, Anchor::BottomLeft, { 24, 28 }, { 3 * BalanceSize.X + 2 * BalanceSpacing, BalanceSize.Y });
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

// The profile card under the header: the nickname again, its input with a submit, the logout.
void ProfileCard(Engine& engine, GameObject& root, ::UI::City::ProfileView& view)
{
    auto& card = Anchored(engine, "ProfileCard", root, Anchor::Top, { 0, -(HeaderTop + HeaderHeight + CardGap) }, CardSize);
    root.GetComponent<WideLayout>()->Add(*RectTransform::Of(card),
                                         Placement::At(Anchor::Top, { 0, -(HeaderTop + WideHeaderHeight + CardGap) }, CardSize));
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
    TextButton(engine, submit, ButtonStyle::Gold, "OK").OnClick.AddListener([&view, &input] { view.ChangeNickname(input.GetText()); });

    auto& logout = Anchored(engine, "Logout", card, Anchor::Bottom, { 0, 60 }, { 600, 130 });
    view._logoutButton = &TextButton(engine, logout, ButtonStyle::Red, Phrase("Выйти"));
}

} // namespace

void CitySceneBuilder::Build(Engine& engine, Injections::CitySceneInstaller& installer)
{
    SharedSceneObjects::Ensure(engine);

    auto& root = ScreenCanvas(engine, "City");
    root.AddComponent<WideLayout>();
    Backdrop(engine, root, "scene_city");
    auto& view = ProfileHeader(engine, root);
    ProfileCard(engine, root, view);
    auto& version = Anchored(engine, "Version", root, Anchor::Bottom, { 0, 24 }, { 1000, 50 });
    view._appVersion = &Label(engine, version, "", { .Size = TypeScale::Small, .Wrap = false });

    installer._profileView = &view;
}

} // namespace Runeholm::App
