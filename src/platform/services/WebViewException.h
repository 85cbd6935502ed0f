// WebViewException: a web view could not be created or driven; the message names the failed step.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Services {

class WebViewException : public std::runtime_error {
public:
    WebViewException(std::string const& step, std::string const& cause)
        : std::runtime_error("Web view: " + step + ": " + cause)
    {
    }
};

} // namespace Platform::Services
