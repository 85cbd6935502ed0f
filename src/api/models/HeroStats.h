// HeroStats: a hero's level, attack, health and recovery.
#pragma once

#include "platform/json/Field.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models {

struct HeroStats {
    std::int32_t Level = 0;
    std::int32_t Attack = 0;
    std::int32_t Health = 0;
    std::int32_t Recovery = 0;

    // The battle hub's positional form: four elements (level, attack, health, recovery), each given
    // by its text form. Raises MsgpackSerializationException when one is missing or not an integer.
    static HeroStats FromPositional(std::vector<std::string> const& elements);

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("level", &HeroStats::Level), Field("attack", &HeroStats::Attack), Field("health", &HeroStats::Health),
            Field("recovery", &HeroStats::Recovery));
    }

    friend bool operator==(HeroStats const&, HeroStats const&) = default;
};

} // namespace Data::Models
