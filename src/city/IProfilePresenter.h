// IProfilePresenter: the profile panel's logic, driven by its view.
#pragma once

#include <string>

namespace UI::City {

class IProfilePresenter {
public:
    virtual ~IProfilePresenter() = default;
    virtual void OnStart() = 0;
    // True when the application goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void OnLogout() = 0;
    virtual void OnChangeNickname(std::string value) = 0;
};

} // namespace UI::City
