// ContentSizeFitter: one resize per frame, after the children were measured.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

// Sets the rectangle's width, height or both to the preferred size measured for the object;
// without a RectTransform, or with both axes unconstrained, it returns before doing any measuring.
void ContentSizeFitter::Fit()
{
    auto* rt = GetComponent<RectTransform>();
    if (!rt || (HorizontalFit == FitMode::Unconstrained && VerticalFit == FitMode::Unconstrained))
        return;
    Vector2 const preferred = LayoutGroup::PreferredSizeOf(GetGameObject());
    if (HorizontalFit == FitMode::PreferredSize)
        rt->SetWidth(preferred.X);
    if (VerticalFit == FitMode::PreferredSize)
        rt->SetHeight(preferred.Y);
}

} // namespace Platform::Ui
