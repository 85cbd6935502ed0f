// ISettingsRepository: the server's client settings.
#pragma once

#include "platform/async/Task.h"

#include <string>

namespace Data::Repositories {

class ISettingsRepository {
public:
    virtual ~ISettingsRepository() = default;
    // The "minimal-client-version" setting's text, "0.0.1" when there is none.
    virtual Platform::Async::Task<std::string> GetMinAppVersion() = 0;
};

} // namespace Data::Repositories
