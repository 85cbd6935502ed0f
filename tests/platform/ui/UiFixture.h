// UiFixture: a headless engine with a UI system, a 540 × 960 window and helpers to build widgets.
#pragma once

#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace UiTests {

using namespace Platform;

// The window is half the reference size, so one canvas unit is half a pixel.
struct UiFixture : ::testing::Test {
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };
    Engine::GameObject& canvas = MakeCanvas();

    Engine::GameObject& MakeCanvas()
    {
        auto& root = engine.CreateObject("Canvas");
        root.AddComponent<Ui::Canvas>();
        root.AddComponent<Ui::RectTransform>();
        return root;
    }

    // An object with a rect at `center` (canvas units) of `size`, anchored at the parent's lower-left.
    Engine::GameObject& Box(std::string name, Ui::Vector2 center, Ui::Vector2 size, Engine::GameObject* parent = nullptr)
    {
        auto& object = engine.CreateObject(std::move(name), parent ? parent : &canvas);
        object.AddComponent<Ui::RectTransform>().Place({ 0, 0 }, {}, size);
        auto* rt = Ui::RectTransform::Of(object);
        rt->Pivot = { 0.5f, 0.5f };
        rt->AnchoredPosition = center;
        return object;
    }
    Ui::Image& Picture(std::string name, Ui::Vector2 center, Ui::Vector2 size, Engine::GameObject* parent = nullptr)
    {
        return Box(std::move(name), center, size, parent).AddComponent<Ui::Image>();
    }

    // Pointer input in canvas units, dispatched at once.
    void Pointer(Ui::InputKind kind, Ui::Vector2 canvasPoint, int pointer = 0)
    {
        Ui::InputEvent event;
        event.Kind = kind;
        event.Pointer = pointer;
        event.Position = ui.CanvasToScreen(canvasPoint);
        ui.Dispatch(event);
    }
    void Tap(Ui::Vector2 at)
    {
        Pointer(Ui::InputKind::PointerDown, at);
        Pointer(Ui::InputKind::PointerUp, at);
    }
};

} // namespace UiTests
