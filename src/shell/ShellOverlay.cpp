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

namespace UI {

using namespace Platform::Ui;
using Platform::Engine::GameObject;

namespace {

GameObject& Node(Platform::Engine::Engine& engine, char const* name, GameObject& parent)
{
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

Text& Label(Platform::Engine::Engine& engine, GameObject& parent, std::string text, float size)
{
    auto& object = Node(engine, "Text", parent);
    RectTransform::Of(object)->Stretch(10, 10, 5, 5);
    auto& label = object.AddComponent<Text>(std::move(text), size, TextAnchor::MiddleCenter);
    return label;
}

Button& TextButton(Platform::Engine::Engine& engine, GameObject& parent, char const* name, char const* sprite, std::string text, Vector2 anchor, Vector2 position)
{
    auto& object = Node(engine, name, parent);
    RectTransform::Of(object)->Place(anchor, position, { 300, 110 });
    object.AddComponent<Image>(Sprite::Named(sprite), ImageType::Sliced);
    Label(engine, object, std::move(text), 44).SetColor(Color::Bytes(40, 22, 6));
    return object.AddComponent<Button>();
}

} // namespace

ShellOverlay::Parts ShellOverlay::Build(Platform::Engine::Engine& engine)
{
    Parts parts;
    auto& root = engine.CreateObject("ShellOverlay");
    root.AddComponent<Canvas>().SortOrder = SortOrder;
    root.AddComponent<RectTransform>();
    parts.Canvas = &root;

    // Information popup.
    auto& info = Node(engine, "InfoPopup", root);
    RectTransform::Of(info)->Stretch();
    info.AddComponent<Image>().SetColor(Color { 0, 0, 0, 0.55f });
    auto& infoWindow = Node(engine, "Window", info);
    RectTransform::Of(infoWindow)->Place({ 0.5f, 0.5f }, {}, { 900, 620 });
    infoWindow.AddComponent<Image>(Sprite::Named("panel"), ImageType::Sliced);
    auto& infoText = Node(engine, "Description", infoWindow);
    RectTransform::Of(infoText)->Stretch(50, 50, 50, 190);
    auto& infoLabel = infoText.AddComponent<Text>("", 48, TextAnchor::MiddleCenter);
    infoLabel.BestFit = true;
    infoLabel.MinSize = 24;
    infoLabel.MaxSize = 60;
    auto& ok = TextButton(engine, infoWindow, "Close", "button", "OK", { 0.5f, 0 }, { 0, 50 });
    GameObject* infoObject = &info;
    ok.OnClick.AddListener([infoObject] { infoObject->SetActive(false); });
    // On the popup itself: becoming the instance hides it.
    auto& infoManager = info.AddComponent<InfoManager>();
    infoManager._descriptionLabel = &infoLabel;
    parts.Info = &infoManager;

    // Error popup: the window's height is set by the manager.
    auto& error = Node(engine, "ErrorPopup", root);
    RectTransform::Of(error)->Stretch();
    error.AddComponent<Image>().SetColor(Color { 0, 0, 0, 0.6f });
    auto& window = Node(engine, "Window", error);
    RectTransform::Of(window)->Place({ 0.5f, 0.5f }, {}, { 960, 660 });
    window.AddComponent<Image>(Sprite::Named("panel"), ImageType::Sliced);
    auto& headerObject = Node(engine, "Header", window);
    RectTransform::Of(headerObject)->Place({ 0.5f, 1 }, { 0, -30 }, { 860, 90 });
    auto& header = headerObject.AddComponent<Text>("", 60, TextAnchor::MiddleCenter);
    header.SetColor(Color::Bytes(242, 196, 92));
    header.Style = FontStyle::Bold;
    auto& descriptionObject = Node(engine, "Description", window);
    RectTransform::Of(descriptionObject)->Stretch(50, 50, 130, 180);
    auto& description = descriptionObject.AddComponent<Text>("", 48, TextAnchor::MiddleCenter);
    description.BestFit = true;
    description.MinSize = 20;
    description.MaxSize = ErrorManager::MaxFontSize;
    auto& errorManager = root.AddComponent<ErrorManager>();
    errorManager.ErrorObj = &error;
    errorManager.Header = &header;
    errorManager.Description = &description;
    errorManager.Window = RectTransform::Of(window);
    errorManager.Canvas = RectTransform::Of(root);
    auto& copy = TextButton(engine, window, "Copy", "button_blue", "Копировать", { 0.5f, 0 }, { -170, 45 });
    ErrorManager* manager = &errorManager;
    copy.OnClick.AddListener([manager] { manager->Copy(); });
    auto& close = TextButton(engine, window, "Close", "button", "Закрыть", { 0.5f, 0 }, { 170, 45 });
    GameObject* errorObject = &error;
    close.OnClick.AddListener([errorObject] { errorObject->SetActive(false); });
    error.SetActive(false);
    parts.Errors = &errorManager;

    // The blocker, on top of everything.
    auto& blocker = Node(engine, "Blocker", root);
    RectTransform::Of(blocker)->Stretch();
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    auto& loading = Node(engine, "Loading", blocker);
    RectTransform::Of(loading)->Stretch();
    loading.AddComponent<Image>().SetColor(Color { 0, 0, 0, 0.4f });
    Label(engine, loading, "Загрузка...", 56);
    auto& uiBlocker = root.AddComponent<UIBlocker>();
    uiBlocker.Blocker = &blocker;
    uiBlocker.ForHardBlock = &loading;
    blocker.SetActive(false);
    loading.SetActive(false);
    parts.Blocker = &uiBlocker;
    return parts;
}

} // namespace UI
