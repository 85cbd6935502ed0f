// CityMenuView: the City's main screen: one button per City screen, each opened through the view manager.
#pragma once

#include "platform/di/IInjectable.h"
#include "shell/BaseView.h"
#include "shell/IViewManager.h"

namespace UI::City {

// A scene object of the City. Opening a screen replaces what the view manager's layer of that
// screen showed; the screen closes itself (CityScreen). A screen that cannot be shown is reported
// in the error popup and the City stays as it was.
class CityMenuView final : public Platform::Engine::Cloneable<CityMenuView, ::UI::BaseView>, public Platform::Di::IInjectable {
public:
    void Inject(Platform::Di::Container& container) override;

    // The control of each entry.
    void Open(ViewKey screen);

private:
    IViewManager* _viewManager = nullptr;
};

} // namespace UI::City
