// EnergyMultiplierModel: one energy stake offered before a battle.
#pragma once

#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Ties a stake to its multiplier and a flag; both numbers are doubles, and a default-built entry
// is disabled with zero for each, so nothing is left uninitialised.
struct EnergyMultiplierModel {
    double Sum = 0;
    double Multiplier = 0;
    bool Enabled = false;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sum", &EnergyMultiplierModel::Sum), Field("multiplier", &EnergyMultiplierModel::Multiplier),
            Field("enabled", &EnergyMultiplierModel::Enabled));
    }
};

} // namespace Data::Models
