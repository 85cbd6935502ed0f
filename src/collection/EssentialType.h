// EssentialType: the three kinds of essence and their currency codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace UI {

enum class EssentialType : std::int32_t {
    common = 0, // "ESS"
    uncommon = 1, // "UESS"
    rare = 2, // "RESS"
};

// An absent or unknown code counts as common essence.
inline EssentialType EssentialTypeFromCurrency(std::optional<std::string> const& currency)
{
    if (currency == "UESS")
        return EssentialType::uncommon;
    if (currency == "RESS")
        return EssentialType::rare;
    return EssentialType::common;
}

inline char const* EssentialCurrency(EssentialType type)
{
    switch (type) {
    case EssentialType::uncommon:
        return "UESS";
    case EssentialType::rare:
        return "RESS";
    default:
        return "ESS";
    }
}

} // namespace UI
