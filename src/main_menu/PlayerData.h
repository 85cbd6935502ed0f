// PlayerData: what the start-up load brings for the game state, already in the state's form.
#pragma once

#include "api/models/AbilityModel.h"
#include "api/models/AccountsModel.h"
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
#include <string>
#include <vector>

namespace Runeholm::UI::MainMenu {

// The thirteen answers of the start-up load, as they arrive.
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
    std::optional<std::vector<::Data::Models::SumModel>> chestBalance;
    std::vector<::Data::Models::PveDifficultyModel> pveDifficulties;
    std::vector<::Data::Models::EnergyMultiplierModel> energyMultipliers;
};

// A balance the answers did not name stays unset, so the state keeps what it had.
struct PlayerData {
    std::vector<::Data::Models::HeroAsset> InventoryData;
    std::vector<::Data::Models::HeroNameModel> HeroNames;
    std::vector<::Data::Models::AbilityModel> Abilities;
    std::vector<::Data::Models::HeroRarityModel> Rarities; // for Dictionary::SetNewInfo
    std::vector<::Data::Models::TeamModel> TeamData;       // ordered by name
    std::int32_t ServerTimestampSecondsOffset = 0;
    std::vector<::Data::Models::UserExpeditionModel> JourneyData; // unfinished only
    std::vector<::Data::Models::ExpeditionDifficultyModel> DifficultiesData;
    std::string UserNick;
    ::Data::Models::AccountsModel UserAccounts;
    std::optional<::Data::Decimal> Gem, Fur, Energy, ESS, UESS, RESS, ChestFur, ChestPve;
    std::vector<::Data::Models::PveDifficultyModel> PveDifficultiesData;
    std::vector<::Data::Models::EnergyMultiplierModel> PveEnergyMultipliers;

    // `deviceNow` is the device's Unix time in seconds, with its fraction.
    static PlayerData FromAnswers(PlayerAnswers answers, double deviceNow);
    // Server time minus device time, truncated toward zero, held within 32 bits.
    static std::int32_t SecondsOffset(double serverSeconds, double deviceNow);
};

} // namespace Runeholm::UI::MainMenu
