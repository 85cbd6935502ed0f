// MaintenanceStartedRepository: a window that has started, for trying the maintenance screens without a server
// (never bound in a build).
#pragma once

#include "api/repositories/IMaintenanceRepository.h"

namespace Runeholm::Editor::Data::Repositories {

class MaintenanceStartedRepository final : public Runeholm::Data::Repositories::IMaintenanceRepository {
public:
    Platform::Async::Task<std::optional<::Data::Models::EventsHub::MaintenanceModel>> GetMaintenanceInfo() override;
};

} // namespace Runeholm::Editor::Data::Repositories
