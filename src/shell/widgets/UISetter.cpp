// UISetter: the safe-area offsets.
#include "shell/widgets/UISetter.h"

#include "platform/ui/RectTransform.h"

namespace UI {

// Moves screen elements once, in Awake, by a height held in one static variable that every screen
// shares. NotchHeight hands out a reference to it, so the value has to be written before a screen
// wakes; a later change moves nothing already placed.
float& UISetter::NotchHeight()
{
    static float height = 0;
    return height;
}

void UISetter::Awake()
{
    using Platform::Ui::RectTransform;
    float const d = NotchHeight();
    auto move = [](auto& list, float dy) {
        for (auto& ref : list)
            if (auto* object = ref.Get())
                if (auto* rt = RectTransform::Of(*object))
                    rt->AnchoredPosition.Y += dy;
    };
    if (d > 0) {
        for (auto& ref : DependersOfSafeArea) {
            auto* object = ref.Get();
            auto* rt = object ? RectTransform::Of(*object) : nullptr;
            if (!rt)
                continue;
            // Rebuilds the lower left corner from position, size and pivot, since only those are
            // stored. With X 0, width -40 and pivot 0.5 the left offset is 20, the right one
            // becomes -20, and the width comes out as -40 again.
            Platform::Ui::Vector2 const offsetMin { rt->AnchoredPosition.X - rt->SizeDelta.X * rt->Pivot.X,
                rt->AnchoredPosition.Y - rt->SizeDelta.Y * rt->Pivot.Y };
            Platform::Ui::Vector2 const offsetMax { -offsetMin.X, -d };
            rt->SizeDelta = offsetMax - offsetMin;
            rt->AnchoredPosition = { offsetMin.X + rt->SizeDelta.X * rt->Pivot.X, offsetMin.Y + rt->SizeDelta.Y * rt->Pivot.Y };
        }
        move(TopElements, -d);
    } else {
        move(TopElements, -24);
    }
    move(BottomElements, 18);
}

} // namespace UI
