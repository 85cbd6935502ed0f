// ImageDecodeError: an encoded picture the platform could not read, with the decoder's reason.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Ui {

class ImageDecodeError : public std::runtime_error {
public:
    explicit ImageDecodeError(std::string const& cause)
        : std::runtime_error("decode picture: " + cause)
    {
    }
};

} // namespace Platform::Ui
