// IOException and FileNotFoundException: file failures, naming the step, the path and the cause.
#pragma once

#include <stdexcept>
#include <string>

namespace Data {

class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
};

} // namespace Data
