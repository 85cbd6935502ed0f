// IScenesController: loads a scene by name in place of the current one.
#pragma once

#include <string>

namespace Runeholm::Injections {

class IScenesController {
public:
    virtual ~IScenesController() = default;
    virtual void LoadScene(std::string key) = 0;
};

} // namespace Runeholm::Injections
