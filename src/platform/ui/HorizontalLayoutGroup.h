// HorizontalLayoutGroup: places the active children in a horizontal line, in child order.
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Platform::Ui {

using HorizontalLayoutGroup = LinearLayoutGroup<LayoutAxis::Horizontal>;

} // namespace Platform::Ui
