// LayoutCheck: a walk of the canvases like the draw walk, then the three rules over what it saw.
#include "platform/ui/LayoutCheck.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WindowBleed.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace Platform::Ui {

using Engine::GameObject;

namespace {

// Canvas units; well below a pixel at any window size.
constexpr float Tolerance = 0.01f;
// Points per side sampled to decide whether a widget is covered.
constexpr int CoverSamples = 5;

// Collects widgets, drawn rectangles and text faults in one walk of the object tree, then compares
// what it collected. Visit resolves each object's rectangle from its parent's, cuts it by the
// masks above and files the result in a Walk. Texts are judged during the walk, while overlaps and
// window bounds are judged by Run afterwards. Widgets keep raw object pointers, so the tree must
// not change between the walk and the end of Run.
struct Widget {
    GameObject* object;
    std::string path;
    Rect visible; // after the masks above it
};

struct Drawn {
    std::string path;
    Rect visible;
};

// The first two lists hold rectangles still to be judged; texts already holds finished findings.
struct Walk {
    std::vector<Widget> widgets;
    std::vector<Drawn> bounded; // what must lie inside the window
    std::vector<std::string> texts;
};

std::string Format(float value)
{
    char buffer[32];
    // Rounding first sends halves away from zero, so 2.5 prints as 3; printf alone would normally
    // round it to the even 2.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
    return buffer;
}

std::string Format(Rect r)
{
    return "[" + Format(r.X) + ", " + Format(r.Y) + " " + Format(r.Width) + "x" + Format(r.Height) + "]";
}

// Asks for handler interfaces rather than widget classes, so a new component that implements one
// of them is checked without a change here. One live handler is enough.
bool IsInteractive(GameObject const& object)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto& component = object.ComponentAt(i);
        if (!component.IsLive())
            continue;
        if (dynamic_cast<IPointerClickHandler*>(&component) || dynamic_cast<IPointerDownHandler*>(&component)
            || dynamic_cast<IBeginDragHandler*>(&component) || dynamic_cast<IDragHandler*>(&component))
            return true;
    }
    return false;
}

// A fully transparent graphic or an empty text shows nothing, so it can neither stick out of the
// window nor overflow. The colour tested includes the state tint.
bool Draws(Graphic const& graphic)
{
    if (!graphic.IsEnabled() || graphic.DrawColor().A <= 0)
        return false;
    auto const* text = dynamic_cast<Text const*>(&graphic);
    return !text || !text->GetText().empty();
}

void CheckText(Text const& text, Rect box, std::string const& path, std::vector<std::string>& findings)
{
    auto const& layout = text.Layout();
    Vector2 const needed = layout.Preferred;
    if (needed.X <= box.Width + Tolerance && needed.Y <= box.Height + Tolerance)
        return;
    findings.push_back("text overflows its box: " + path + " \"" + text.GetText() + "\" needs " + Format(needed.X) + "x" + Format(needed.Y)
        + " at size " + Format(layout.FontSize) + ", box " + Format(box.Width) + "x" + Format(box.Height));
}

// Reads all components before resolving the rectangle, since the RectTransform or a mask may come
// after the graphic in the component list. An inactive object ends its whole branch.
void Visit(GameObject& object, Rect parentRect, Rect clip, std::string const& path, bool bleed, Walk& walk)
{
    if (!object.ActiveInHierarchy())
        return;
    RectTransform const* rt = nullptr;
    bool isCanvas = false;
    bool masked = false;
    bool drawn = false;
    std::vector<Text const*> texts;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto& component = object.ComponentAt(i);
        // The flag is this call's own copy, so it reaches the object and everything below it but
        // not its siblings.
        if (dynamic_cast<WindowBleed*>(&component) && component.IsEnabled())
            bleed = true;
        auto* ui = dynamic_cast<UiComponent*>(&component);
        if (!ui)
            continue;
        switch (ui->Kind()) {
        case UiKind::RectTransform:
            rt = static_cast<RectTransform const*>(ui);
            break;
        case UiKind::Canvas:
            isCanvas = true;
            break;
        case UiKind::Mask:
            masked = masked || ui->IsEnabled();
            break;
        case UiKind::Graphic: {
            auto const& graphic = *static_cast<Graphic const*>(ui);
            if (Draws(graphic)) {
                drawn = true;
                if (auto const* text = dynamic_cast<Text const*>(&graphic))
                    texts.push_back(text);
            }
            break;
        }
        default:
            break;
        }
    }
    // A canvas fills the rectangle it is given, which for a root is the whole window. An object
    // without a RectTransform passes its parent's rectangle on unchanged.
    Rect const r = isCanvas ? parentRect : rt ? RectTransform::Resolve(*rt, parentRect) : parentRect;
    Rect const visible = Rect::Intersect(r, clip);
    bool const interactive = IsInteractive(object);
    // Only this object's own entries depend on being visible. Its children are visited either way,
    // because they may lie outside its rectangle.
    if (!visible.IsEmpty()) {
        if (interactive)
            walk.widgets.push_back({ &object, path, visible });
        if (interactive || (drawn && !bleed))
            walk.bounded.push_back({ path, visible });
        // Texts are measured against the full rectangle, not the visible part, so a text half
        // scrolled out of a mask is not reported as overflowing.
        for (auto const* text : texts)
            CheckText(*text, r, path, walk.texts);
    }

    // A mask cuts the children, not the object that carries it. The visible part already includes
    // the outer clip, so nested masks narrow step by step.
    Rect const childClip = masked ? visible : clip;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        names.push_back(object.Child(i).Name());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.Child(i);
        // Three siblings named "Text" become Text[0], Text[1] and Text[2], while a unique name
        // gets no index. Inactive siblings count too, so hiding one does not renumber the others.
        std::size_t same = 0, before = 0;
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k] == child.Name()) {
                ++same;
                if (k < i)
                    ++before;
            }
        std::string childPath = path + "/" + child.Name();
        if (same > 1)
            childPath += "[" + std::to_string(before) + "]";
        Visit(child, r, childClip, childPath, bleed, walk);
    }
}

// An object counts as under itself, which lets the same test recognise a hit on the widget's own
// graphic.
bool IsUnder(GameObject const* object, GameObject const* ancestor)
{
    for (auto const* node = object; node; node = node->Parent())
        if (node == ancestor)
            return true;
    return false;
}

// Covered: at every sampled point a graphic that belongs to no widget (a popup's veil or window)
// lies over it. Another widget over it does not cover it: that pair is the overlap rule's.
bool IsCovered(Widget const& widget, std::set<GameObject const*> const& widgets, EventSystem const& events)
{
    // A hit may be a part of a widget, such as a button's label, so the parents are searched as
    // well.
    auto const ownedByAWidget = [&](GameObject const* hit) {
        for (auto const* node = hit; node; node = node->Parent())
            if (widgets.contains(node))
                return true;
        return false;
    };
    for (int ix = 0; ix < CoverSamples; ++ix)
        for (int iy = 0; iy < CoverSamples; ++iy) {
            // Samples sit at the centres of a 5 by 5 grid: across a width of 100 they fall at 10,
            // 30, 50, 70 and 90, so an edge shared with a neighbour is not sampled.
            Vector2 const point { widget.visible.X + widget.visible.Width * (ix + 0.5f) / CoverSamples,
                widget.visible.Y + widget.visible.Height * (iy + 0.5f) / CoverSamples };
            bool blocked = false;
            // Relies on hits arriving front to back. Reaching the widget itself first leaves the
            // point open, a graphic of no widget blocks it, and another widget's graphic is passed
            // over. No hits also leaves it open.
            for (auto const* hit : events.RaycastAll(point)) {
                if (IsUnder(hit, widget.object))
                    break;
                if (!ownedByAWidget(hit)) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked)
                return false;
        }
    return true;
}

} // namespace

std::vector<std::string> LayoutCheck::Run()
{
    // The same layout pass a frame runs, so the rectangles are those of the window's size now.
    DrawList scratch;
    _system.BuildFrame(scratch);

    Vector2 const size = _system.CanvasSize();
    Rect const window { 0, 0, size.X, size.Y };
    // Stands for "no mask yet". Clipping to the window here would cut off exactly the parts the
    // bounds rule has to find.
    Rect const unclipped { -1e9f, -1e9f, 2e9f, 2e9f };
    Walk walk;
    for (auto* canvas : _system.Canvases()) {
        auto& root = canvas->GetGameObject();
        Visit(root, window, unclipped, root.Name(), false, walk);
    }

    std::vector<std::string> findings;
    // Filled completely before the first cover test, because the graphic over a widget may belong
    // to one found later in the walk.
    std::set<GameObject const*> all;
    for (auto const& widget : walk.widgets)
        all.insert(widget.object);
    std::vector<Widget const*> reachable;
    for (auto const& widget : walk.widgets)
        if (!IsCovered(widget, all, _system.Events()))
            reachable.push_back(&widget);
    for (std::size_t a = 0; a < reachable.size(); ++a)
        for (std::size_t b = a + 1; b < reachable.size(); ++b) {
            auto const& first = *reachable[a];
            auto const& second = *reachable[b];
            // A widget nested in another shares its area by design, so the pair is skipped
            // whichever of the two is the ancestor.
            if (IsUnder(first.object, second.object) || IsUnder(second.object, first.object))
                continue;
            Rect const common = Rect::Intersect(first.visible, second.visible);
            // Both sides must exceed the tolerance: two buttons 100 wide at X 0 and X 100 share a
            // width of 0 and pass.
            if (common.Width > Tolerance && common.Height > Tolerance)
                findings.push_back("widgets overlap: " + first.path + " " + Format(first.visible) + " and " + second.path + " "
                    + Format(second.visible) + " share " + Format(common.Width) + "x" + Format(common.Height));
        }
    // Runs over all collected rectangles, so a widget dropped from the overlap rule because it is
    // covered must still lie inside the window.
    for (auto const& drawn : walk.bounded)
        if (drawn.visible.X < -Tolerance || drawn.visible.Y < -Tolerance || drawn.visible.XMax() > window.Width + Tolerance
            || drawn.visible.YMax() > window.Height + Tolerance)
            findings.push_back("outside the window " + Format(window.Width) + "x" + Format(window.Height) + ": " + drawn.path + " "
                + Format(drawn.visible));
    findings.insert(findings.end(), walk.texts.begin(), walk.texts.end());
    return findings;
}

} // namespace Platform::Ui
