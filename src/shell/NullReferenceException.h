// NullReferenceException: something the caller relied on is not there (a view template, a view).
#pragma once

#include <stdexcept>

namespace UI {

class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace UI
