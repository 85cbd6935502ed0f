// HubConnectionError and HubInvocationError: a hub connection that failed, and a call the server failed.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Net {

// The connection could not be established, was refused, timed out, or was lost.
class HubConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server completed an invocation with an error; what() is the server's error text.
class HubInvocationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Net
