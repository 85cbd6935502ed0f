// IViewManager: shows and hides the views that can appear over any scene.
#pragma once

#include "shell/ViewKey.h"

namespace UI {

class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual void ShowView(ViewKey view) = 0;
    virtual void HideView(ViewKey view) = 0;
};

} // namespace UI
