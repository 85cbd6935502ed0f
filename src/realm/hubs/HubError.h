// HubError: a hub method's refusal, sent to the caller as the completion's error text.
#pragma once

#include <stdexcept>

namespace Realm::Hubs {

class HubError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Realm::Hubs
