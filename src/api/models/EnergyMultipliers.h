// EnergyMultipliers: the energy stakes offered before a battle.
#pragma once

#include "api/models/EnergyMultiplierModel.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

struct EnergyMultipliers {
    std::vector<EnergyMultiplierModel> Multipliers;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("multipliers", &EnergyMultipliers::Multipliers));
    }
};

} // namespace Data::Models
