// IProfileView: what the profile presenter asks of the profile panel.
#pragma once

#include "shell/IBaseView.h"

#include <string>

namespace UI::City {

class IProfileView : public virtual ::UI::IBaseView {
public:
    // Both nickname texts and the input field.
    virtual void SetNickname(std::string value) = 0;
    virtual void SetFur(std::string value) = 0;
    virtual void SetGem(std::string value) = 0;
    virtual void SetEnergy(std::string value) = 0;
    virtual void SetAppVersion(std::string value) = 0;
};

} // namespace UI::City
