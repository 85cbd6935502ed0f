// ISystemShell: the clipboard and the system browser.
#pragma once

#include <string>

namespace Platform::Ui {

class ISystemShell {
public:
    virtual ~ISystemShell() = default;
    virtual void SetClipboardText(std::string const& text) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual void OpenUrl(std::string const& url) = 0;
};

} // namespace Platform::Ui
