// UiSystem: the UI's frame work on an engine: input, layout, the draw list and the renderer.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IRenderer.h"
#include "platform/ui/ISystemShell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Ui {

class Canvas;
class InputField;

// One per engine, made after the engine and destroyed before it; the latest one made is Current()
// (components reach their fonts and canvas scale through it). Each frame, before the components
// update, it polls the renderer and dispatches pointer, text and window events (focus loss and
// minimising become the engine's pause notice, a close request its quit); after they update it
// lays out every canvas, builds the draw list and renders it. A screenshot requested with
// RequestScreenshot is written after the frame it names has been rendered.
class UiSystem {
public:
    UiSystem(Engine::Engine& engine, IRenderer& renderer, ISystemShell* shell = nullptr);
    ~UiSystem();
    UiSystem(UiSystem const&) = delete;
    UiSystem& operator=(UiSystem const&) = delete;

    static UiSystem* Current();

    Engine::Engine& GetEngine() const { return _engine; }
    IRenderer& Renderer() const { return _renderer; }
    IFontMetrics& Fonts() const { return _renderer.Fonts(); }
    ISystemShell* Shell() const { return _shell; }
    EventSystem& Events() { return _events; }

    // By default the canvas keeps the whole reference rectangle visible: a window narrower than
    // the reference keeps its width (the canvas grows taller), a wider one its height (the canvas
    // grows wider). A match from 0 (width) to 1 (height) blends the two in log space instead.
    void SetMatchWidthOrHeight(float match) { _match = match; }
    void SetExpandToReference() { _match.reset(); }
    float ScaleFactor() const;
    Vector2 CanvasSize() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // The canvases on root objects, in drawing order.
    std::vector<Canvas*> Canvases() const;
    // The layout and draw-list half of a frame (what the renderer receives).
    void BuildFrame(DrawList& out);
    // Runs one input event through the system, as the renderer's events are each frame.
    void Dispatch(InputEvent const& event);

    // Text entry goes to the focused field.
    void SetFocus(InputField* field);
    InputField* Focused() const;
    void OnPointerPressed(Engine::GameObject* hit);

    // Writes a PNG once `frame` (the engine's frame count) has been rendered, then calls `done`
    // with an empty string or the failure's text.
    void RequestScreenshot(std::uint64_t frame, std::string path, std::function<void(std::string const&)> done = {});
    DrawList const& LastFrame() const { return _frame; }

private:
    void BeforeUpdate();
    void AfterUpdate();

    Engine::Engine& _engine;
    IRenderer& _renderer;
    ISystemShell* _shell;
    EventSystem _events;
    UiSystem* _previous;
    std::optional<float> _match;
    Engine::Engine::StepId _inputStep = 0;
    Engine::Engine::StepId _drawStep = 0;
    DrawList _frame;
    std::vector<InputEvent> _pending;
    Engine::Ref<Engine::Component> _focus;
    bool _paused = false;
    struct Screenshot {
        std::uint64_t frame;
        std::string path;
        std::function<void(std::string const&)> done;
    };
    std::optional<Screenshot> _screenshot;
};

} // namespace Platform::Ui
