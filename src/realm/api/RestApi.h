// RestApi: the table of REST endpoints (path, who may call, read or write, the handler).
#pragma once

#include "realm/api/RestCall.h"
#include "realm/storage/Transaction.h"

#include <functional>
#include <map>
#include <string>

namespace Realm::Api {

enum class Access { Public, Player };
enum class Mode { Read, Write };

// Returns the envelope's data. Runs inside the call's one transaction: a read sees one snapshot,
// a write commits only when the handler returns (a throw rolls everything back).
using EndpointHandler = std::function<nlohmann::json(RestCall& call, Storage::Transaction& tx)>;

struct Endpoint {
    Access access;
    Mode mode;
    EndpointHandler handler;
};

class RestApi {
public:
    void Add(std::string path, Access access, Mode mode, EndpointHandler handler);
    Endpoint const* Find(std::string const& path) const;

private:
    std::map<std::string, Endpoint, std::less<>> _endpoints;
};

// The endpoint groups, each in its own file.
void AddHeroEndpoints(RestApi& api);
void AddAccountEndpoints(RestApi& api);
void AddEconomyEndpoints(RestApi& api);

} // namespace Realm::Api
