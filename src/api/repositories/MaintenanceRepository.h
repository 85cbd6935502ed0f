// MaintenanceRepository: the maintenance window over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IMaintenanceRepository.h"

namespace Runeholm::Data::Repositories {

class MaintenanceRepository final : public ::Data::BaseHttpRepository, public IMaintenanceRepository {
public:
    using ::Data::BaseHttpRepository::BaseHttpRepository;
    Platform::Async::Task<std::optional<::Data::Models::EventsHub::MaintenanceModel>> GetMaintenanceInfo() override;
};

} // namespace Runeholm::Data::Repositories
