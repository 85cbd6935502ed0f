// Layout: the anchor placements.
#include "ui_kit/Layout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Runeholm::UiKit {

using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using namespace Platform::Ui;

// Creates child objects and gives each a RectTransform set up for one kind of placement. Anchored
// and Stretched leave the arithmetic to the transform, while both bands go through one helper that
// sets the anchors itself. ScreenCanvas makes the root that the others can be built under.
GameObject& Anchored(Engine& engine, std::string name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

GameObject& Stretched(Engine& engine, std::string name, GameObject& parent, Insets insets)
{
    auto& object = engine.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>().Stretch(insets.Left, insets.Right, insets.Top, insets.Bottom);
    return object;
}

namespace {

// Serves both bands: `edge` is 1 for the top and 0 for the bottom, and is used as anchor height
// and pivot alike, so the band grows inwards from its edge.
GameObject& Band(Engine& engine, std::string name, GameObject& parent, float edge, float height, float offset, float sideMargin)
{
    auto& object = engine.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = { 0, edge };
    rect.AnchorMax = { 1, edge };
    rect.Pivot = { 0.5f, edge };
    // Y grows upwards, so moving away from the top edge needs a negative offset and away from the
    // bottom a positive one.
    rect.AnchoredPosition = { 0, edge > 0 ? -offset : offset };
    // The anchors span the parent's width, so the X size is a difference from it: a margin of 20
    // gives -40, which makes a band 1040 wide in a parent of 1080.
    rect.SizeDelta = { -2 * sideMargin, height };
    return object;
}

} // namespace

GameObject& TopBand(Engine& engine, std::string name, GameObject& parent, float height, float offset, float sideMargin)
{
    return Band(engine, std::move(name), parent, 1, height, offset, sideMargin);
}

GameObject& BottomBand(Engine& engine, std::string name, GameObject& parent, float height, float offset, float sideMargin)
{
    return Band(engine, std::move(name), parent, 0, height, offset, sideMargin);
}

GameObject& ScreenCanvas(Engine& engine, std::string name, int sortOrder)
{
    auto& root = engine.CreateObject(std::move(name));
    root.AddComponent<Canvas>().SortOrder = sortOrder;
    root.AddComponent<RectTransform>();
    return root;
}

GameObject& Backdrop(Engine& engine, GameObject& root, char const* sprite)
{
    auto& object = Stretched(engine, "Background", root);
    object.AddComponent<Image>(Sprite::Named(sprite)).Cover = true;
    return object;
}

} // namespace Runeholm::UiKit
