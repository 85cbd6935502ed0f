// IMaintenanceScreenView: the maintenance screen as its presenter drives it.
#pragma once

#include "shell/IBaseView.h"

#include <string>

namespace Runeholm::UI::MainMenu {

class IMaintenanceScreenView : public virtual ::UI::IBaseView {
public:
    virtual void SetMessage(std::string title, std::string description) = 0;
};

} // namespace Runeholm::UI::MainMenu
