// IServerTimeRepository: the server's clock.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Supplies the server's time as a 64-bit integer through a task, so callers can wait for it
// without knowing its source.
class IServerTimeRepository {
public:
    virtual ~IServerTimeRepository() = default;

    virtual Platform::Async::Task<std::int64_t> GetTime() = 0;
};

} // namespace Data::Repositories
