// ConsoleToGUIDrawer: the overlay, its placement in pixels and the text going both ways.
#include "shell/ConsoleToGUIDrawer.h"

#include "core/ConsoleToGUI.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace DebugStuff {

using namespace Platform::Ui;

// Builds a canvas holding a dark panel, a label and an input field, then keeps it in step with the
// console. Each LateUpdate places the panel again and copies the log into the field, while the end
// of an edit sends the text back to the log. The overlay is a separate root object, so enabling,
// disabling and destroying the drawer are passed on to it by hand.
void ConsoleToGUIDrawer::Awake()
{
    auto& engine = GetEngine();
    auto& overlay = engine.CreateObject("ConsoleToGUI overlay");
    overlay.AddComponent<Canvas>().SortOrder = SortOrder;
    overlay.AddComponent<RectTransform>();
    auto& area = engine.CreateObject("TextArea", &overlay);
    area.AddComponent<RectTransform>();
    area.AddComponent<Image>().SetColor(Color { 0, 0, 0, 0.6f });
    auto& label = engine.CreateObject("Text", &area);
    label.AddComponent<RectTransform>().Stretch(4, 4, 2, 2);
    auto& text = label.AddComponent<Text>("", 22, TextAnchor::UpperLeft);
    text.RichText = false;
    auto& field = area.AddComponent<InputField>();
    field.TextComponent = &text;
    // The listener captures nothing, so it holds no pointer to this drawer.
    field.OnEndEdit.AddListener([](std::string const& edited) { ConsoleToGUI::SetMyLog(edited); });
    // Persistent with the console itself, which may outlive its scene.
    engine.DontDestroyOnLoad(overlay);
    _overlay = &overlay;
    _area = &area;
    _field = &field;
    _text = &text;
    Place();
}

void ConsoleToGUIDrawer::Place()
{
    auto* area = _area.Get();
    auto* system = UiSystem::Current();
    // Nothing can be placed without the panel or a current UI system; the next LateUpdate tries
    // again.
    if (!area || !system)
        return;
    Vector2 const pixels = system->Renderer().PixelSize();
    auto const r = ConsoleToGUI::TextArea(static_cast<int>(pixels.X), static_cast<int>(pixels.Y));
    // Window pixels (y down) to canvas units (y up).
    Vector2 const topLeft = system->ScreenToCanvas({ static_cast<float>(r.x), static_cast<float>(r.y) });
    float const scale = system->ScaleFactor();
    auto* rt = RectTransform::Of(*area);
    // Sizes are divided by the scale factor: at a scale of 2, 600 pixels become 300 units.
    rt->Place({ 0, 0 }, {}, { r.width / scale, r.height / scale });
    // This pivot is the panel's top-left corner, so the anchored position below can be the
    // converted top-left point as it stands.
    rt->Pivot = { 0, 1 };
    rt->AnchoredPosition = topLeft;
}

void ConsoleToGUIDrawer::OnEnable()
{
    if (auto* overlay = _overlay.Get())
        overlay->SetActive(true);
}

void ConsoleToGUIDrawer::OnDisable()
{
    if (auto* overlay = _overlay.Get())
        overlay->SetActive(false);
}

void ConsoleToGUIDrawer::LateUpdate(double)
{
    // Repeated every frame so that the panel follows changes of window size or scale.
    Place();
    auto* field = _field.Get();
    // A focused field is left alone, or the log would overwrite what the user is typing.
    if (field && !field->IsFocused())
        field->SetText(ConsoleToGUI::MyLog());
}

void ConsoleToGUIDrawer::OnDestroy()
{
    // The overlay survives scene loads and has no parent to take it down, so it is destroyed here
    // unless that has already happened.
    if (auto* overlay = _overlay.Get(); overlay && !overlay->IsDestroyed())
        GetEngine().Destroy(*overlay);
}

} // namespace DebugStuff
