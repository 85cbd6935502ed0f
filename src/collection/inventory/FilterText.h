// FilterText: one race filter button's label and the race it stands for.
#pragma once

#include "collection/FilterState.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace UI {

struct FilterText {
    FilterState Key = FilterState::None;
    Platform::Engine::Ref<Platform::Ui::Text> Value;
};

} // namespace UI
