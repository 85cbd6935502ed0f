// MaintenanceRepository: its one endpoint.
#include "api/repositories/MaintenanceRepository.h"

namespace Runeholm::Data::Repositories {

// Posts without a body and reads the answer as an optional, so a missing window is a normal
// result.
Platform::Async::Task<std::optional<::Data::Models::EventsHub::MaintenanceModel>> MaintenanceRepository::GetMaintenanceInfo()
{
    // The leading :: is needed because plain Data would resolve to Runeholm::Data here.
    co_return co_await Post<std::optional<::Data::Models::EventsHub::MaintenanceModel>>("/api/v1/maintenance/get-info");
}

} // namespace Runeholm::Data::Repositories
