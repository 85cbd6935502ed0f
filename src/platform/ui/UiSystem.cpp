// UiSystem: frame steps, canvas scale, layout passes and the draw walk.
#include "platform/ui/UiSystem.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ui {

namespace {

// Runs the UI's share of each engine frame through two registered steps: one polls and dispatches
// input before the update, the other builds and renders the draw list after it. Building a frame
// walks each canvas tree three times, to fit sizes, arrange groups and draw, and that order
// matters because each walk uses what the one before it set. Canvas size and scale are derived
// from the renderer's pixel size whenever they are needed, so no step has to react to a resize.
// This pointer names the newest living system, and each system remembers the one it replaced.
UiSystem* current = nullptr;

// The toolkit's components of one object, found with one cast each.
struct Parts {
    RectTransform* rect = nullptr;
    bool canvas = false;
    bool mask = false;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
};

// Called afresh in each walk, so nothing is cached between them. Rectangles and canvases count
// even when disabled; the other kinds must be enabled. If several rectangles, groups or fitters
// qualify, the last one wins.
Parts Classify(Engine::GameObject& object)
{
    Parts parts;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* ui = dynamic_cast<UiComponent*>(&object.ComponentAt(i));
        if (!ui)
            continue;
        // The casts below are unchecked: a class that reports one of these kinds must really
        // derive from the matching type.
        switch (ui->Kind()) {
        case UiKind::RectTransform:
            parts.rect = static_cast<RectTransform*>(ui);
            break;
        case UiKind::Canvas:
            parts.canvas = true;
            break;
        case UiKind::Mask:
            parts.mask = parts.mask || ui->IsEnabled();
            break;
        case UiKind::LayoutGroup:
            if (ui->IsEnabled())
                parts.group = static_cast<LayoutGroup*>(ui);
            break;
        case UiKind::ContentSizeFitter:
            if (ui->IsEnabled())
                parts.fitter = static_cast<ContentSizeFitter*>(ui);
            break;
        case UiKind::Graphic:
            // An object draws at most four enabled graphics, in component order; further ones are
            // skipped.
            if (ui->IsEnabled() && parts.graphicCount < 4)
                parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(ui);
            break;
        default:
            break;
        }
    }
    return parts;
}

// Children go first, so the fitters below an object have run before its own measures anything.
void FitSizes(Engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        FitSizes(object.Child(i));
    Parts const parts = Classify(object);
    if (parts.fitter)
        parts.fitter->Fit();
}

// Parents go first, the reverse of FitSizes: a group places its children before they arrange their
// own.
void ArrangeGroups(Engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return;
    Parts const parts = Classify(object);
    if (parts.group)
        parts.group->Arrange();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ArrangeGroups(object.Child(i));
}

// Adds an object's own graphics before its children's, and siblings in child order, so later
// commands belong to deeper or later objects.
void DrawObject(Engine::GameObject& object, Rect parentRect, DrawContext& context)
{
    if (!object.ActiveInHierarchy())
        return;
    Parts const parts = Classify(object);
    // A canvas takes the whole rectangle it is given, whatever its own RectTransform says. An
    // object without a RectTransform passes its parent's rectangle on to its children.
    Rect const r = parts.canvas ? parentRect : parts.rect ? RectTransform::Resolve(*parts.rect, parentRect) : parentRect;
    for (int i = 0; i < parts.graphicCount; ++i)
        parts.graphics[i]->Populate(context, r);
    if (object.ChildCount() == 0)
        return;
    // The clip covers the children only, since the object's own graphics are already in the list.
    // Each push needs the matching pop below, so do not return between them.
    if (parts.mask) {
        DrawCommand clip;
        clip.Kind = DrawKind::PushClip;
        clip.Bounds = context.ToPixels(r);
        context.List->Add(clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        DrawObject(object.Child(i), r, context);
    if (parts.mask) {
        DrawCommand pop;
        pop.Kind = DrawKind::PopClip;
        context.List->Add(pop);
    }
}

} // namespace

UiSystem::UiSystem(Engine::Engine& engine, IRenderer& renderer, ISystemShell* shell)
    : _engine(engine)
    , _renderer(renderer)
    , _shell(shell)
    , _events(*this)
    , _previous(current)
{
    // _previous has taken the old value in the initialiser list, so it must be read before this
    // assignment.
    current = this;
    _inputStep = _engine.AddFrameStep(Engine::Engine::FramePhase::BeforeUpdate, [this](double) { BeforeUpdate(); });
    _drawStep = _engine.AddFrameStep(Engine::Engine::FramePhase::AfterUpdate, [this](double) { AfterUpdate(); });
}

// The steps capture this and must be removed before the object goes. Handing back _previous relies
// on systems being destroyed in reverse order of creation.
UiSystem::~UiSystem()
{
    _engine.RemoveFrameStep(_inputStep);
    _engine.RemoveFrameStep(_drawStep);
    if (current == this)
        current = _previous;
}

UiSystem* UiSystem::Current()
{
    return current;
}

float UiSystem::ScaleFactor() const
{
    Vector2 const pixels = _renderer.PixelSize();
    // A window without area would give log2 of zero, and callers divide by the result.
    if (pixels.X <= 0 || pixels.Y <= 0)
        return 1;
    float const w = std::log2(pixels.X / Canvas::ReferenceWidth);
    float const h = std::log2(pixels.Y / Canvas::ReferenceHeight);
    if (!_match)
        return std::exp2(std::min(w, h));
    return std::exp2(w + (h - w) * *_match);
}

Vector2 UiSystem::CanvasSize() const
{
    float const scale = ScaleFactor();
    Vector2 const pixels = _renderer.PixelSize();
    return { pixels.X / scale, pixels.Y / scale };
}

// Pixels count down from the top and canvas units up from the bottom, hence the flip. At scale 2
// in a window 1000 pixels high, pixel y 200 becomes 500 - 100 = 400; CanvasToScreen turns it back
// into 200.
Vector2 UiSystem::ScreenToCanvas(Vector2 pixels) const
{
    float const scale = ScaleFactor();
    return { pixels.X / scale, CanvasSize().Y - pixels.Y / scale };
}

Vector2 UiSystem::CanvasToScreen(Vector2 point) const
{
    float const scale = ScaleFactor();
    return { point.X * scale, (CanvasSize().Y - point.Y) * scale };
}

std::vector<Canvas*> UiSystem::Canvases() const
{
    std::vector<Canvas*> canvases;
    for (auto const& roots : { _engine.SceneRoots(), _engine.PersistentRoots() })
        for (auto* root : roots)
            if (root->ActiveInHierarchy())
                if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->IsEnabled())
                    canvases.push_back(canvas);
    // The stable sort keeps collection order for equal SortOrder values, so scene roots come
    // before persistent ones.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

void UiSystem::BuildFrame(DrawList& out)
{
    out.Clear();
    float const scale = ScaleFactor();
    out.SetScale(scale);
    Vector2 const size = CanvasSize();
    DrawContext context { &out, &_renderer.Fonts(), scale, size.Y, _engine.Time() };
    Rect const canvasRect { 0, 0, size.X, size.Y };
    for (auto* canvas : Canvases()) {
        auto& root = canvas->GetGameObject();
        FitSizes(root);
        ArrangeGroups(root);
        DrawObject(root, canvasRect, context);
    }
}

void UiSystem::Dispatch(InputEvent const& event)
{
    switch (event.Kind) {
    case InputKind::PointerDown:
    case InputKind::PointerUp:
    case InputKind::PointerMove:
        _events.Process(event);
        break;
    case InputKind::Text:
    case InputKind::Key:
        // Text and keys are dropped when no field has the focus.
        if (auto* field = Focused())
            field->ProcessInput(event);
        break;
    case InputKind::FocusLost:
        // A pointer held when the focus went never sees its release here.
        _events.CancelAll();
        break;
    case InputKind::FocusGained:
        break;
    // Only a window out of sight counts as the application in the background: the focus also goes
    // to the sign-in window or with a glance at another program, and a pause reconnects the city.
    case InputKind::Minimized:
        _events.CancelAll();
        // The flag pairs the notices: a repeated Minimized sends no second pause, and a Restored
        // without an earlier Minimized sends nothing.
        if (!_paused) {
            _paused = true;
            _engine.NotifyPause(true);
        }
        break;
    case InputKind::Restored:
        if (_paused) {
            _paused = false;
            _engine.NotifyPause(false);
        }
        break;
    case InputKind::Quit:
        _engine.Quit();
        break;
    case InputKind::Resized:
        break;
    }
}

void UiSystem::SetFocus(InputField* field)
{
    auto* old = Focused();
    if (old == field)
        return;
    // Set before the callbacks, so Focused() already returns the new field while the old one is
    // being told.
    _focus = field;
    if (old)
        old->OnFocusChanged(false);
    if (field)
        field->OnFocusChanged(true);
    _renderer.SetTextInput(field != nullptr);
}

// The cast holds because SetFocus is the only place that assigns _focus, and it takes an
// InputField. A field that is no longer live counts as no focus.
InputField* UiSystem::Focused() const
{
    auto* component = _focus.Get();
    return component && component->IsLive() ? static_cast<InputField*>(component) : nullptr;
}

void UiSystem::OnPointerPressed(Engine::GameObject* hit)
{
    // A press anywhere but on the focused field ends its editing.
    auto* field = Focused();
    if (!field)
        return;
    // Walks up from the hit object, so a press on a child of the field keeps the focus. A null hit
    // skips the loop and ends editing.
    for (auto* node = hit; node; node = node->Parent())
        if (node == &field->GetGameObject())
            return;
    SetFocus(nullptr);
}

// One request is held at a time: a new one replaces a request still waiting, whose callback is
// then not called.
void UiSystem::RequestScreenshot(std::uint64_t frame, std::string path, std::function<void(std::string const&)> done)
{
    _screenshot = Screenshot { frame, std::move(path), std::move(done) };
}

void UiSystem::BeforeUpdate()
{
    _pending.clear();
    _renderer.PollEvents(_pending);
    for (auto const& event : _pending)
        Dispatch(event);
}

void UiSystem::AfterUpdate()
{
    BuildFrame(_frame);
    _renderer.Render(_frame);
    // A frame number already passed is served by the next frame rendered.
    if (_screenshot && _engine.FrameCount() >= _screenshot->frame) {
        // Moved out and cleared before the callback runs, so that done can request another
        // screenshot.
        auto shot = std::move(*_screenshot);
        _screenshot.reset();
        std::string failure;
        try {
            _renderer.SaveScreenshot(shot.path);
        } catch (std::exception const& e) {
            failure = e.what();
        }
        if (shot.done)
            shot.done(failure);
    }
}

} // namespace Platform::Ui
