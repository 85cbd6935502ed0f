// ShellOverlay: the popups' layout.
#include "shell/ShellOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ErrorManager.h"
#include "shell/InfoManager.h"
#include "shell/UIBlocker.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Panel.h"
#include "ui_kit/TextButton.h"

namespace UI {

using namespace Platform::Ui;
using Platform::Engine::GameObject;
using namespace Runeholm::UiKit;

namespace {

// Builds the whole overlay in code: one canvas, then the information popup, the error popup and
// the blocker as its children, each with its manager wired to the objects it drives. Creation
// order matters, because later children are drawn over earlier ones. Everything ends up hidden,
// and the returned parts are plain pointers into the built objects, which they do not own.
constexpr Vector2 ButtonSize { 300, 110 };

Button& PopupButton(
    Platform::Engine::Engine& engine, GameObject& window, char const* name, ButtonStyle style, std::string caption, Vector2 position)
{
    return TextButton(
        engine, Anchored(engine, name, window, Anchor::Bottom, position, ButtonSize), style, std::move(caption), TypeScale::Body);
}

} // namespace

ShellOverlay::Parts ShellOverlay::Build(Platform::Engine::Engine& engine)
{
    Parts parts;
    auto& root = ScreenCanvas(engine, "ShellOverlay", SortOrder);
    parts.Canvas = &root;

    // Information popup.
    auto& info = Stretched(engine, "InfoPopup", root);
    Panel(info, PanelStyle::Veil);
    auto& infoWindow = Anchored(engine, "Window", info, Anchor::Center, {}, { 900, 620 });
    Panel(infoWindow, PanelStyle::Framed);
    auto& infoLabel = Label(engine, Stretched(engine, "Description", infoWindow, { 50, 50, 50, 190 }), "");
    infoLabel.MinSize = 24;
    infoLabel.MaxSize = 60;
    auto& ok = PopupButton(engine, infoWindow, "Close", ButtonStyle::Gold, "OK", { 0, 50 });
    // The handler outlives this function, so it captures a pointer to the popup object by value
    // and not the local variables. The button sits inside the popup it hides.
    GameObject* infoObject = &info;
    ok.OnClick.AddListener([infoObject] { infoObject->SetActive(false); });
    // On the popup itself: becoming the instance hides it.
    auto& infoManager = info.AddComponent<InfoManager>();
    // PopupObj stays unset here, which makes the manager fall back to the object it sits on, the
    // popup itself.
    infoManager._descriptionLabel = &infoLabel;
    parts.Info = &infoManager;

    // Error popup: the window's height is set by the manager.
    auto& error = Stretched(engine, "ErrorPopup", root);
    Panel(error, PanelStyle::Veil);
    auto& window = Anchored(engine, "Window", error, Anchor::Center, {}, { 960, 660 });
    Panel(window, PanelStyle::Framed);
    auto& header = Label(engine, Anchored(engine, "Header", window, Anchor::Top, { 0, -30 }, { 860, 90 }), "",
        { .Size = TypeScale::Title, .Ink = Palette::Gold, .Bold = true, .Wrap = false });
    auto& description = Label(engine, Stretched(engine, "Description", window, { 50, 50, 130, 180 }), "");
    description.MinSize = 20;
    description.MaxSize = ErrorManager::MaxFontSize;
    // Sits on the canvas root and not on the popup, so the manager's own object stays active while
    // the popup is hidden.
    auto& errorManager = root.AddComponent<ErrorManager>();
    errorManager.ErrorObj = &error;
    errorManager.Header = &header;
    errorManager.Description = &description;
    errorManager.Window = RectTransform::Of(window);
    errorManager.Canvas = RectTransform::Of(root);
    // Copy and Close are placed 340 apart (-170 and 170) and are 300 wide, which leaves a gap of
    // 40 between them. A wider ButtonSize has to keep this in mind.
    auto& copy = PopupButton(engine, window, "Copy", ButtonStyle::Blue, "Копировать", { -170, 45 });
    ErrorManager* manager = &errorManager;
    copy.OnClick.AddListener([manager] { manager->Copy(); });
    auto& close = PopupButton(engine, window, "Close", ButtonStyle::Gold, "Закрыть", { 170, 45 });
    GameObject* errorObject = &error;
    close.OnClick.AddListener([errorObject] { errorObject->SetActive(false); });
    // Hidden by hand, since no manager on this object does it as InfoManager does for the other
    // popup.
    error.SetActive(false);
    parts.Errors = &errorManager;

    // The blocker, on top of everything: clear while it only takes the taps, veiled with its
    // notice while loading.
    auto& blocker = Stretched(engine, "Blocker", root);
    blocker.AddComponent<Image>().SetColor(Palette::Clear);
    auto& loading = Stretched(engine, "Loading", blocker);
    loading.AddComponent<Image>().SetColor(Palette::VeilLight);
    Label(engine, loading, "Загрузка...", { .Size = TypeScale::Heading, .Wrap = false });
    // Lives on the root because its release check must go on independently of the blocker object,
    // which it switches on and off itself.
    auto& uiBlocker = root.AddComponent<UIBlocker>();
    uiBlocker.Blocker = &blocker;
    uiBlocker.ForHardBlock = &loading;
    blocker.SetActive(false);
    // Needs its own switch-off besides the parent's: an ordinary block activates only the parent,
    // and a veil left active would then appear with it. HardBlock switches both.
    loading.SetActive(false);
    parts.Blocker = &uiBlocker;
    return parts;
}

} // namespace UI
