// IMaintenanceRepository: the server's maintenance window.
#pragma once

#include "api/models/MaintenanceModel.h"
#include "platform/async/Task.h"

#include <optional>

namespace Runeholm::Data::Repositories {

class IMaintenanceRepository {
public:
    virtual ~IMaintenanceRepository() = default;
    // Nothing when the server sent no window.
    virtual Platform::Async::Task<std::optional<::Data::Models::EventsHub::MaintenanceModel>> GetMaintenanceInfo() = 0;
};

} // namespace Runeholm::Data::Repositories
