// FilterUI: press and release of the primary pointer, sampled per frame.
#include "collection/inventory/FilterUI.h"

#include "platform/ui/UiSystem.h"
#include "shell/widgets/FadeContent.h"

namespace UI {

namespace {
// Turns per-frame samples of the primary pointer into a tap that hides the object. OnEnable
// records the starting state, a press edge in Update stores its position, and the matching release
// is compared with it. Both ends go through LocalPointer, so the distance is taken in one space.
constexpr int PrimaryPointer = 0;
}

void FilterUI::OnEnable()
{
    // A press that opened the panel is not one that closes it.
    auto* ui = Platform::Ui::UiSystem::Current();
    _wasDown = ui && ui->Events().IsPointerDown(PrimaryPointer);
    _pressSeen = false;
}

Platform::Ui::Vector2 FilterUI::LocalPointer() const
{
    auto* ui = Platform::Ui::UiSystem::Current();
    Platform::Ui::Vector2 const point = ui ? ui->Events().PointerPosition(PrimaryPointer) : Platform::Ui::Vector2 {};
    auto* space = TargetCanvas.Get();
    if (!space)
        if (auto* parent = GetGameObject().Parent())
            space = Platform::Ui::RectTransform::Of(*parent);
    // With neither a target nor a parent, the point stays as the event system gave it.
    return space ? space->CanvasToLocal(point) : point;
}

void FilterUI::Update(double)
{
    auto* ui = Platform::Ui::UiSystem::Current();
    if (!ui)
        return;
    bool const down = ui->Events().IsPointerDown(PrimaryPointer);
    if (down && !_wasDown) {
        Pos = LocalPointer();
        _pressSeen = true;
    } else if (!down && _wasDown && _pressSeen) {
        _pressSeen = false;
        // The limit is strict: a release exactly 10 units from the press leaves the panel open.
        if (Platform::Ui::Vector2::Distance(LocalPointer(), Pos) < TapDistance) {
            if (auto* fade = GetComponent<FadeContent>())
                fade->Hide();
            else
                GetGameObject().SetActive(false);
        }
    }
    _wasDown = down;
}

} // namespace UI
