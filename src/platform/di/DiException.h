// DiException: a binding that cannot be resolved (missing, ambiguous, circular or empty).
#pragma once

#include <stdexcept>

namespace Platform::Di {

class DiException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Di
