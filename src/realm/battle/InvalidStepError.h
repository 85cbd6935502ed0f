// InvalidStepError: a move the battle refuses (the session then ends as lost).
#pragma once

#include <stdexcept>
#include <string>

namespace Realm::Battle {

class InvalidStepError : public std::runtime_error {
public:
    explicit InvalidStepError(const std::string& why)
        : std::runtime_error("invalid step: " + why)
    {
    }
};

} // namespace Realm::Battle
