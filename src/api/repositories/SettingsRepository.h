// SettingsRepository: the server's client settings over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/ISettingsRepository.h"

namespace Data::Repositories {

// Looks up the minimum client version by entry name in the server's settings list, with a fixed
// fallback.
class SettingsRepository final : public BaseHttpRepository, public ISettingsRepository {
public:
    static inline constexpr char const* MinimalClientVersionEntry = "minimal-client-version";
    // Returned both when the entry is missing and when it is present without a string value.
    static inline constexpr char const* DefaultMinimalVersion = "0.0.1";

    using BaseHttpRepository::BaseHttpRepository;
    Platform::Async::Task<std::string> GetMinAppVersion() override;
};

} // namespace Data::Repositories
