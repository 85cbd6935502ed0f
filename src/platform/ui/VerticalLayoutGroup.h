// VerticalLayoutGroup: places the active children in a vertical line, in child order.
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Platform::Ui {

using VerticalLayoutGroup = LinearLayoutGroup<LayoutAxis::Vertical>;

} // namespace Platform::Ui
