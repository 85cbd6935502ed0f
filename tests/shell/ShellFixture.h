// ShellFixture: a headless engine with a UI system on a 540 × 960 surface, for screen behaviours.
#pragma once

#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace ShellTests {

using namespace Platform;

struct ShellFixture : ::testing::Test {
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine }; // 60 frames a second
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

    // A rectangle centred on the parent, at `position` from its centre.
    Engine::GameObject& Box(std::string name, Ui::Vector2 position, Ui::Vector2 size, Engine::GameObject* parent = nullptr)
    {
        auto& object = engine.CreateObject(std::move(name), parent ? parent : &canvas);
        object.AddComponent<Ui::RectTransform>().Place({ 0.5f, 0.5f }, position, size);
        return object;
    }

    void Pointer(Ui::InputKind kind, Ui::Vector2 canvasPoint, int pointer = 0)
    {
        Ui::InputEvent event;
        event.Kind = kind;
        event.Pointer = pointer;
        event.Position = ui.CanvasToScreen(canvasPoint);
        ui.Dispatch(event);
    }
};

} // namespace ShellTests
