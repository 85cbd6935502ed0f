// SettingsRepository: picking the minimum client version out of the settings list.
#include "api/repositories/SettingsRepository.h"

#include "api/models/SettingsResponse.h"

namespace Data::Repositories {

Platform::Async::Task<std::string> SettingsRepository::GetMinAppVersion()
{
    auto const answer = co_await Post<Models::SettingsResponse>("/api/v1/settings/list");
    for (auto const& setting : answer.Settings)
        if (setting.Entry == MinimalClientVersionEntry)
            co_return setting.StringValue.value_or(DefaultMinimalVersion);
    co_return DefaultMinimalVersion;
}

} // namespace Data::Repositories
