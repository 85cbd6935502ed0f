// IConfiguratorService: a service that prepares itself once, when the main menu is created.
#pragma once

#include "platform/async/Task.h"

namespace Runeholm::UI::MainMenu {

class IConfiguratorService {
public:
    virtual ~IConfiguratorService() = default;
    virtual Platform::Async::Task<void> Configure() = 0;
};

} // namespace Runeholm::UI::MainMenu
