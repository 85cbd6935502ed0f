// ServerTimeRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/ServerTimeRepository.h"

namespace Data::Repositories {

Platform::Async::Task<std::int64_t> ServerTimeRepository::GetTime()
{
    co_return co_await Post<std::int64_t>("/api/v1/server/time");
}

} // namespace Data::Repositories
