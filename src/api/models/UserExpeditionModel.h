// UserExpeditionModel: one expedition of the player (outcome absent while it runs).
#pragma once

#include "api/models/ExpeditionRewardModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Records an expedition's team, difficulty and time span, plus an outcome that may be missing, and
// maps them to JSON through JsonMembers.
struct UserExpeditionModel {
    Guid ExpeditionId;
    std::int64_t StartUtc = 0;
    std::int64_t EndUtc = 0;
    Guid TeamId;
    // This has three states: no value, false and true. Testing the optional itself only tells
    // whether an outcome exists, so a failed expedition also passes that test; read the contained
    // bool for success.
    std::optional<bool> IsSuccessful;
    std::optional<ExpeditionRewardModel> Reward;
    std::string Difficulty;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("expeditionId", &UserExpeditionModel::ExpeditionId), Field("startUtc", &UserExpeditionModel::StartUtc),
            Field("endUtc", &UserExpeditionModel::EndUtc), Field("teamId", &UserExpeditionModel::TeamId),
            Field("isSuccessful", &UserExpeditionModel::IsSuccessful), Field("reward", &UserExpeditionModel::Reward),
            Field("difficulty", &UserExpeditionModel::Difficulty));
    }
};

} // namespace Data::Models
