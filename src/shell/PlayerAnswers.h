// PlayerAnswers: the thirteen answers of the start-up load, as they arrive, for GameState::ApplyLoad.
#pragma once

#include "api/models/AbilityModel.h"
#include "api/models/EnergyMultiplierModel.h"
#include "api/models/ExpeditionDifficultyModel.h"
#include "api/models/HeroAsset.h"
#include "api/models/HeroNameModel.h"
#include "api/models/HeroRarityModel.h"
#include "api/models/PveDifficultyModel.h"
#include "api/models/SumModel.h"
#include "api/models/TeamModel.h"
#include "api/models/UserExpeditionModel.h"
#include "api/models/UserModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace UI {

// Holds the loaded data between its arrival and its use, with no checks of its own. Before
// anything is filled in, the lists are empty, the time is zero and the chest balance is unset, so
// an empty list alone does not tell whether its answer has come.
struct PlayerAnswers {
    std::vector<::Data::Models::HeroAsset> heroes;
    std::vector<::Data::Models::HeroNameModel> heroNames;
    std::vector<::Data::Models::AbilityModel> abilities;
    std::vector<::Data::Models::HeroRarityModel> rarities;
    std::vector<::Data::Models::TeamModel> teams;
    std::int64_t serverTime = 0; // Unix seconds
    std::vector<::Data::Models::UserExpeditionModel> expeditions;
    std::vector<::Data::Models::ExpeditionDifficultyModel> expeditionDifficulties;
    ::Data::Models::UserModel me;
    std::vector<::Data::Models::SumModel> balance;
    // Unset differs from an empty list, so a reader must test for a value before using it.
    std::optional<std::vector<::Data::Models::SumModel>> chestBalance;
    std::vector<::Data::Models::PveDifficultyModel> pveDifficulties;
    std::vector<::Data::Models::EnergyMultiplierModel> energyMultipliers;
};

} // namespace UI
