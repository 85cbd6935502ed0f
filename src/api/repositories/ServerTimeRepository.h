// ServerTimeRepository: the server's clock over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IServerTimeRepository.h"

namespace Data::Repositories {

class ServerTimeRepository final : public BaseHttpRepository, public IServerTimeRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<std::int64_t> GetTime() override;
};

} // namespace Data::Repositories
