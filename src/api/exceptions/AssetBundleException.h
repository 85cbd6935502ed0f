// AssetBundleException: a picture bundle whose bytes are not a whole archive.
#pragma once

#include <stdexcept>
#include <string>

namespace Data::Exceptions {

class AssetBundleException : public std::runtime_error {
public:
    explicit AssetBundleException(std::string const& what)
        : std::runtime_error("asset bundle: " + what)
    {
    }
};

} // namespace Data::Exceptions
