// JsonError: one reading failure, with the path of the member where it happened.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Json {

class JsonError : public std::runtime_error {
public:
    JsonError(std::string const& message, std::string path)
        : std::runtime_error(path.empty() ? message : message + " Path '" + path + "'.")
        , _path(std::move(path))
    {
    }

    std::string const& Path() const noexcept { return _path; }

private:
    std::string _path;
};

// Thrown by a value's converter when the JSON value cannot become the member's type; the reader
// catches it, records a JsonError with the member's path and leaves the member as it was.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Json
