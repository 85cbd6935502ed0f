// IBaseView: what every view offers its presenter (scenes, popups, the loading state, routines).
#pragma once

#include "platform/engine/Routine.h"

#include <string>

namespace UI {

class IBaseView {
public:
    virtual ~IBaseView() = default;
    virtual void LoadScene(std::string name) = 0;
    virtual void ShowError(std::string message, std::string header) = 0;
    virtual void ShowInfo(std::string message) = 0;
    virtual void StartLoadingAnimation() = 0;
    virtual void StopLoadingAnimation() = 0;
    virtual void StartRoutine(Platform::Engine::Routine routine) = 0;
};

} // namespace UI
