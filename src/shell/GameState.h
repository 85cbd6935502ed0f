// GameState: the signed-in player's data while the client runs, carried from scene to scene.
#pragma once

#include "api/models/AbilityModel.h"
#include "api/models/AccountsModel.h"
#include "api/models/EnergyMultiplierModel.h"
#include "api/models/ExpeditionDifficultyModel.h"
#include "api/models/HeroAsset.h"
#include "api/models/HeroNameModel.h"
#include "api/models/PackageModel.h"
#include "api/models/PveDifficultyModel.h"
#include "api/models/TeamModel.h"
#include "api/models/UserExpeditionModel.h"
#include "api/models/ValueTypes.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace UI {

class Dictionary;

// A screen object of "MainMenu" that survives scene loads; "City" and "Battle" find it by its tag
// "GameState". A newer instance always wins: its creation destroys the object of the one before,
// so loading "MainMenu" again starts from an empty holder. Nothing here is saved. Main thread only.
class GameState final : public Platform::Engine::Cloneable<GameState> {
public:
    static GameState* Instance();

    Dictionary* Dic = nullptr;   // the hero catalogue asset of the scene's layout
    std::int32_t ServerTimestampSecondsOffset = 0;
    std::string UserNick;
    Data::Models::AccountsModel UserAccounts;
    std::vector<Data::Models::HeroAsset> InventoryData;
    std::vector<Data::Models::HeroNameModel> HeroNames;
    std::vector<Data::Models::AbilityModel> Abilities;
    std::vector<Platform::Ui::Sprite> HeroIcons;
    std::vector<Data::Models::TeamModel> TeamData;
    std::vector<Data::Models::UserExpeditionModel> JourneyData;
    std::vector<Data::Models::ExpeditionDifficultyModel> DifficultiesData;
    std::vector<Data::Models::PveDifficultyModel> PveDifficultiesData;
    std::vector<Data::Models::EnergyMultiplierModel> PveEnergyMultipliers;
    std::optional<Data::Models::EnergyMultiplierModel> SelectedPveEnergyMultiplier;
    std::vector<Data::Models::PackageModel> EnergyPacks;
    std::vector<Data::Models::PackageModel> AltarCreationPacks;
    std::vector<Data::Models::PackageModel> SacrificePacks;
    Data::Decimal Gem;
    Data::Decimal Fur;
    Data::Decimal Energy;
    Data::Decimal ESS;
    Data::Decimal UESS;
    Data::Decimal RESS;
    Data::Decimal ChestFur;
    Data::Decimal ChestPve;
    std::string DifficultyForBattle;
    std::int32_t TeamNumForBattle = 0;   // 1-based team page; 0 before any was shown
    bool BattleAlreadyEnded = false;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace UI
