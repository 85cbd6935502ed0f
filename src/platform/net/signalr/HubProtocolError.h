// HubProtocolError: bytes from the wire that do not follow the hub protocol or MessagePack.
#pragma once

#include <stdexcept>

namespace Platform::Net {

class HubProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Net
