// IRequestHandler: what the HTTP front asks of the realm, one request in, one response out.
#pragma once

#include "realm/http/HttpMessage.h"

namespace Realm::Http {

// Called on the front's worker threads, possibly for several requests at once; implementations
// keep their shared state thread-safe (the storage layer does).
class IRequestHandler {
public:
    virtual ~IRequestHandler() = default;
    virtual HttpResponse Handle(HttpRequest const& request) = 0;
    // The front could not read a request (too large, malformed); the answer is sent and the
    // connection closed.
    virtual HttpResponse Reject(int status, std::string const& reason) = 0;
};

} // namespace Realm::Http
