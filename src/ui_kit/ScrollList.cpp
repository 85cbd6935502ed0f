// ScrollList: dragging the content within its bounds.
#include "ui_kit/ScrollList.h"

#include "platform/engine/CloneMap.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "ui_kit/Palette.h"

#include <algorithm>

namespace Runeholm::UiKit {

using namespace Platform::Ui;

ScrollList& ScrollList::Make(Platform::Engine::Engine& engine, Platform::Engine::GameObject& viewport)
{
    viewport.AddComponent<Mask>();
    // Clear but hit: a drag between the items still scrolls.
    viewport.AddComponent<Image>().SetColor(Palette::Clear);
    auto& content = engine.CreateObject("Content", &viewport);
    auto& rect = content.AddComponent<RectTransform>();
    rect.AnchorMin = { 0, 1 };
    rect.AnchorMax = { 1, 1 };
    rect.Pivot = { 0.5f, 1 };
    rect.SizeDelta = { 0, 0 };
    content.AddComponent<ContentSizeFitter>().VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& list = viewport.AddComponent<ScrollList>();
    list._content = &rect;
    return list;
}

Platform::Engine::GameObject& ScrollList::Content() const
{
    return _content->GetGameObject();
}

float ScrollList::Offset() const
{
    auto* content = _content.Get();
    return content ? content->AnchoredPosition.Y : 0;
}

float ScrollList::MaxOffset() const
{
    auto* content = _content.Get();
    auto* viewport = GetComponent<RectTransform>();
    if (!content || !viewport)
        return 0;
    return std::max(0.f, content->Size().Y - viewport->Size().Y);
}

void ScrollList::ScrollTo(float offset)
{
    if (auto* content = _content.Get())
        content->AnchoredPosition.Y = std::clamp(offset, 0.f, MaxOffset());
}

void ScrollList::OnDrag(PointerEventData& data)
{
    // Canvas y grows upwards: dragging up shows what lies further down.
    ScrollTo(Offset() + data.Delta.Y);
}

void ScrollList::LateUpdate(double)
{
    // Content that shrank (or a viewport that grew) does not leave a gap below.
    if (Offset() > MaxOffset())
        ScrollTo(MaxOffset());
}

void ScrollList::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(_content);
}

} // namespace Runeholm::UiKit
