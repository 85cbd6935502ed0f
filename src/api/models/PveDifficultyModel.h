// PveDifficultyModel: one PVE battle difficulty.
#pragma once

#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Carries a difficulty's texts, its figures and its on/off flag as plain data, with JsonMembers
// pairing them with their JSON keys. The figures are doubles, so they can hold fractions.
struct PveDifficultyModel {
    std::string Name;
    std::string Title;
    double RecommendedCommandPower = 0;
    // Experience has a figure for a loss and one for a win, whereas the reward below has a figure
    // for a win only.
    double LoseAssetExperience = 0;
    double WonAssetExperience = 0;
    double WonReward = 0;
    bool Enabled = false;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        // Renaming a member leaves its key alone, because the key is a separate literal.
        return std::tuple(Field("name", &PveDifficultyModel::Name), Field("title", &PveDifficultyModel::Title),
            Field("recommendedCommandPower", &PveDifficultyModel::RecommendedCommandPower),
            Field("loseAssetExperience", &PveDifficultyModel::LoseAssetExperience),
            Field("wonAssetExperience", &PveDifficultyModel::WonAssetExperience), Field("wonReward", &PveDifficultyModel::WonReward),
            Field("enabled", &PveDifficultyModel::Enabled));
    }
};

} // namespace Data::Models
