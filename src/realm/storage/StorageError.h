// StorageError: a failed database step, with SQLite's own message.
#pragma once

#include <stdexcept>
#include <string>

namespace Realm::Storage {

class StorageError : public std::runtime_error {
public:
    StorageError(std::string const& step, std::string const& cause)
        : std::runtime_error("storage: " + step + ": " + cause)
    {
    }
};

} // namespace Realm::Storage
