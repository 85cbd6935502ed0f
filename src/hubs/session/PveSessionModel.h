// PveSessionModel: a battle session as "/api/v1/pve/find" tells it, with what it earned.
#pragma once

#include "api/models/PveRewardModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

struct PveSessionModel {
    Guid Id;
    Guid TeamId;
    std::string Difficulty;
    std::optional<PveRewardModel> Reward;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &PveSessionModel::Id), Field("teamId", &PveSessionModel::TeamId),
            Field("difficulty", &PveSessionModel::Difficulty), Field("reward", &PveSessionModel::Reward));
    }
};

} // namespace Data::Models
