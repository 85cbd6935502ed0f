// MaintenancePlannedRepository: answers at once, with times counted from now.
#include "api/repositories/MaintenancePlannedRepository.h"

#include "api/UtcTicks.h"

namespace Runeholm::Editor::Data::Repositories {

Platform::Async::Task<std::optional<::Data::Models::EventsHub::MaintenanceModel>> MaintenancePlannedRepository::GetMaintenanceInfo()
{
    auto const now = ::Data::UtcNowTicks();
    co_return ::Data::Models::EventsHub::MaintenanceModel { now + 100000, now + 900000, false };
}

} // namespace Runeholm::Editor::Data::Repositories
