// CitySceneBuilder: the "City" scene's layout: the city behind, the profile panel on top.
#include "app/CitySceneBuilder.h"

#include "app/SharedSceneObjects.h"
#include "city/ProfileView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Settings.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

Color const Parchment = Color::Bytes(250, 236, 204);
Color const Gold = Color::Bytes(242, 196, 92);
Color const Ink = Color::Bytes(50, 26, 6);

// Labels of the layout in the player's language (the settings object outlives the main menu).
std::string Phrase(char const* phrase) { return ::UI::Settings::GetTranslatedPhraseIfPossible(phrase); }

GameObject& Box(Engine& engine, char const* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

Text& Label(Engine& engine, GameObject& parent, std::string text, float size, TextAnchor alignment, Color color = Parchment)
{
    auto& object = engine.CreateObject("Label", &parent);
    object.AddComponent<RectTransform>().Stretch();
    auto& label = object.AddComponent<Text>(std::move(text), size, alignment);
    label.SetColor(color);
    label.Wrap = false;
    // Nicknames and balances vary in length: a long one shrinks rather than spill out of its box.
    label.BestFit = true;
    label.MinSize = static_cast<int>(size / 2);
    label.MaxSize = static_cast<int>(size);
    return label;
}

// An icon with its amount beside it.
Text& Balance(Engine& engine, GameObject& parent, char const* name, char const* icon, float x)
{
    auto& box = Box(engine, name, parent, { 0, 0 }, { x, 28 }, { 310, 88 });
    box.AddComponent<Image>(Sprite::Named("panel_dark"), ImageType::Sliced);
    auto& picture = Box(engine, "Icon", box, { 0, 0.5f }, { 8, 0 }, { 76, 76 });
    picture.AddComponent<Image>(Sprite::Named(icon)).PreserveAspect = true;
    auto& amount = Box(engine, "Amount", box, { 1, 0.5f }, { -16, 0 }, { 206, 80 });
    return Label(engine, amount, "0", 48, TextAnchor::MiddleRight);
}

Button& TextButton(Engine& engine, GameObject& parent, char const* name, char const* sprite, std::string text, Vector2 anchor,
                   Vector2 position, Vector2 size)
{
    auto& object = Box(engine, name, parent, anchor, position, size);
    object.AddComponent<Image>(Sprite::Named(sprite), ImageType::Sliced);
    Label(engine, object, std::move(text), 48, TextAnchor::MiddleCenter, sprite == std::string("button") ? Ink : Parchment);
    return object.AddComponent<Button>();
}

} // namespace

void CitySceneBuilder::Build(Engine& engine, Injections::CitySceneInstaller& installer)
{
    SharedSceneObjects::Ensure(engine);

    auto& root = engine.CreateObject("City");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>();
    auto& background = engine.CreateObject("Background", &root);
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>(Sprite::Named("scene_city"));

    // The panel at the top: nickname and the three balances.
    auto& panel = Box(engine, "Profile", root, { 0.5f, 1 }, { 0, -40 }, { 1040, 270 });
    panel.AddComponent<Image>(Sprite::Named("panel"), ImageType::Sliced);
    auto& view = panel.AddComponent<::UI::City::ProfileView>();
    auto& nick = Box(engine, "Nickname", panel, { 0, 1 }, { 44, -30 }, { 950, 90 });
    view._nick = &Label(engine, nick, "", 64, TextAnchor::MiddleLeft, Gold);
    view._fur = &Balance(engine, panel, "Fur", "icon_fur", 24);
    view._gem = &Balance(engine, panel, "Gem", "icon_gem", 365);
    view._energy = &Balance(engine, panel, "Energy", "icon_energy", 706);

    // The profile card: the nickname again, its input with a submit, and the logout.
    auto& card = Box(engine, "ProfileCard", root, { 0.5f, 0.5f }, { 0, -40 }, { 940, 700 });
    card.AddComponent<Image>(Sprite::Named("panel_dark"), ImageType::Sliced);
    auto& title = Box(engine, "Title", card, { 0.5f, 1 }, { 0, -40 }, { 860, 70 });
    Label(engine, title, Phrase("Профиль"), 52, TextAnchor::MiddleCenter, Gold);
    auto& nickInProfile = Box(engine, "NicknameInProfile", card, { 0.5f, 1 }, { 0, -130 }, { 860, 100 });
    view._nickInProfile = &Label(engine, nickInProfile, "", 72, TextAnchor::MiddleCenter);
    auto& caption = Box(engine, "NewNicknameCaption", card, { 0, 1 }, { 40, -270 }, { 860, 56 });
    Label(engine, caption, Phrase("Никнейм"), 40, TextAnchor::MiddleLeft);

    auto& field = Box(engine, "NewNickname", card, { 0, 1 }, { 40, -336 }, { 600, 120 });
    field.AddComponent<Image>(Sprite::Named("input_field"), ImageType::Sliced);
    auto& placeholderBox = Box(engine, "Placeholder", field, { 0.5f, 0.5f }, {}, { 560, 110 });
    auto& placeholder = Label(engine, placeholderBox, Phrase("Никнейм"), 44, TextAnchor::MiddleLeft, Color::Bytes(150, 150, 170));
    auto& typedBox = Box(engine, "Text", field, { 0.5f, 0.5f }, {}, { 560, 110 });
    auto& typed = Label(engine, typedBox, "", 44, TextAnchor::MiddleLeft);
    typed.RichText = false;
    auto& input = field.AddComponent<InputField>();
    input.TextComponent = &typed;
    input.Placeholder = &placeholder;
    input.CharacterLimit = 24;
    view._newNickname = &input;
    auto& submit = TextButton(engine, card, "SubmitNickname", "button", "OK", { 1, 1 }, { -40, -336 }, { 220, 120 });
    submit.OnClick.AddListener([&view, &input] { view.ChangeNickname(input.GetText()); });

    view._logoutButton = &TextButton(engine, card, "Logout", "button_red", Phrase("Выйти"), { 0.5f, 0 }, { 0, 60 }, { 600, 130 });

    auto& version = Box(engine, "Version", root, { 0.5f, 0 }, { 0, 24 }, { 1000, 50 });
    view._appVersion = &Label(engine, version, "", 32, TextAnchor::MiddleCenter);

    installer._profileView = &view;
}

} // namespace Runeholm::App
