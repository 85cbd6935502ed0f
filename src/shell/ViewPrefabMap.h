// ViewPrefabMap: the view templates by key (a configuration asset).
#pragma once

#include "platform/engine/Ref.h"
#include "shell/BaseView.h"

#include <map>
#include <optional>
#include <vector>

namespace UI {

class ViewPrefabMap {
public:
    std::vector<Platform::Engine::Ref<BaseView>> _views;

    // Built from _views on first use, keys other than None only; a second template with the same
    // key is an error of the asset (std::invalid_argument).
    BaseView* operator[](ViewKey view);

private:
    std::optional<std::map<ViewKey, Platform::Engine::Ref<BaseView>>> _mappedViews;
};

} // namespace UI
