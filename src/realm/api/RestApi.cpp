// RestApi: endpoint table.
#include "realm/api/RestApi.h"

#include <stdexcept>

namespace Realm::Api {

// Keeps endpoints in a map by exact path; Find's pointer into it survives later additions, because
// std::map never moves its elements.
void RestApi::Add(std::string path, Access access, Mode mode, EndpointHandler handler)
{
    if (!_endpoints.emplace(std::move(path), Endpoint { access, mode, std::move(handler) }).second)
        throw std::logic_error("RestApi: an endpoint was added twice");
}

Endpoint const* RestApi::Find(std::string const& path) const
{
    auto found = _endpoints.find(path);
    return found == _endpoints.end() ? nullptr : &found->second;
}

} // namespace Realm::Api
