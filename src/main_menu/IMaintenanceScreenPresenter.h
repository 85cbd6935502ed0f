// IMaintenanceScreenPresenter: shows the maintenance state and leaves when maintenance is over.
#pragma once

#include "platform/async/Task.h"

namespace Runeholm::UI::MainMenu {

class IMaintenanceScreenPresenter {
public:
    virtual ~IMaintenanceScreenPresenter() = default;
    virtual Platform::Async::Task<void> DisplayServerState() = 0;
};

} // namespace Runeholm::UI::MainMenu
