// ExpeditionDifficultyModel: one expedition difficulty (no upper power limit when MaxTeamPower is absent).
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Describes a difficulty by its cost, duration and accepted team power. The power range has a
// required lower bound and an optional upper one, so test MaxTeamPower before reading it; an
// absent value is not a limit of zero. Duration is a bare double whose type states no unit, unlike
// the Decimal amounts around it.
struct ExpeditionDifficultyModel {
    Decimal RecommendedCommandPower;
    std::string Name;
    Decimal EnergyRequired;
    double Duration = 0;
    Decimal MinTeamPower;
    std::optional<Decimal> MaxTeamPower;
    bool Enabled = false;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("recommendedCommandPower", &ExpeditionDifficultyModel::RecommendedCommandPower),
            Field("name", &ExpeditionDifficultyModel::Name), Field("energyRequired", &ExpeditionDifficultyModel::EnergyRequired),
            Field("duration", &ExpeditionDifficultyModel::Duration), Field("minTeamPower", &ExpeditionDifficultyModel::MinTeamPower),
            Field("maxTeamPower", &ExpeditionDifficultyModel::MaxTeamPower), Field("enabled", &ExpeditionDifficultyModel::Enabled));
    }
};

} // namespace Data::Models
