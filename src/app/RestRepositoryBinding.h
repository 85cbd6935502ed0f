// RestRepositoryBinding: binds a REST repository built from the scope's HTTP client and response handler.
#pragma once

#include "api/IHttpResponseHandler.h"
#include "platform/di/Container.h"
#include "platform/net/http/HttpClient.h"

#include <memory>

namespace Runeholm::Injections {

template<typename Contract, typename Repository> void BindRestRepository(Platform::Di::Container& container)
{
    container.Bind<Contract>().template ToFactory<Repository>([](Platform::Di::Container& scope) {
        return std::make_unique<Repository>(
            scope.Resolve<Platform::Net::HttpClient>(), scope.Resolve<Runeholm::Data::IHttpResponseHandler>());
    });
}

} // namespace Runeholm::Injections
