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
#include "shell/GameStateChanges.h"
#include "shell/PlayerAnswers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

class Dictionary;

// A screen object of "MainMenu" that survives scene loads; "City" and "Battle" find it by its tag
// "GameState". A newer instance always wins: its creation destroys the object of the one before,
// so loading "MainMenu" again starts from an empty holder. Nothing here is saved. Main thread only.
//
// Readers read the fields; the client changes them through the named operations below, each of
// which tells its subscribers what changed (GameStateChange) so screens redraw from the news.
class GameState final : public Platform::Engine::Cloneable<GameState> {
public:
    static GameState* Instance();

    // Fills the state from the start-up answers in one step (one LoadApplied). `deviceNow` is the
    // device's Unix time in seconds, with its fraction.
    void ApplyLoad(PlayerAnswers answers, double deviceNow);

    // Main account: FUR, GEM, ENR, ESS, UESS, RESS; chest account: FUR, PVE. Any other code (EXP,
    // an empty one) changes nothing and returns false. An unchanged amount raises nothing.
    bool SetBalance(BalanceAccount account, std::string_view currency, Data::Decimal amount);
    // The field a code maps to, if any.
    std::optional<Data::Decimal> Balance(BalanceAccount account, std::string_view currency) const;

    void SetHeroes(std::vector<Data::Models::HeroAsset> heroes);
    void AddHero(Data::Models::HeroAsset hero);
    // The hero with the same server id takes the new value; false when there is none.
    bool ReplaceHero(Data::Models::HeroAsset hero);
    // Returns how many were removed; the event names only those.
    std::size_t RemoveHeroes(std::vector<Data::Guid> const& heroIds);
    bool RemoveHero(Data::Guid heroId) { return RemoveHeroes({ heroId }) == 1; }

    // The list stays ordered by team name (stable for equal names).
    void SetTeams(std::vector<Data::Models::TeamModel> teams);
    // The team with the same id takes the new value; false when there is none.
    bool SetTeam(Data::Models::TeamModel team);
    // A team is locked while its LockReason is present (on an expedition). False when there is no
    // such team or it already is in that state.
    bool LockTeam(Data::Guid teamId, std::string reason);
    bool UnlockTeam(Data::Guid teamId);

    void AddExpedition(Data::Models::UserExpeditionModel expedition);
    bool RemoveExpedition(Data::Guid expeditionId);

    void SetNickname(std::string nickname);
    // The portraits of the hero picture bundle, each a sprite named as the bundle names it
    // ("name-<Name>_evo-<n>_mult-<m>"); one HeroIconsArrived.
    void SetHeroIcons(std::vector<Platform::Ui::Sprite> icons);
    // The portrait of that icon name, or an unset sprite while there is none (keep the template's).
    Platform::Ui::Sprite HeroIcon(std::string_view iconName) const;
    void SetServerOffset(std::int32_t seconds);
    // Server time minus device time, truncated toward zero, held within 32 bits.
    static std::int32_t SecondsOffset(double serverSeconds, double deviceNow);

    [[nodiscard]] GameStateChanges::Subscription Subscribe(GameStateChanges::Listener listener)
    {
        return _changes.Subscribe(std::move(listener));
    }

    Dictionary* Dic = nullptr; // the hero catalogue asset of the scene's layout
    std::int32_t ServerTimestampSecondsOffset = 0;
    std::string UserNick;
    Data::Models::AccountsModel UserAccounts;
    std::vector<Data::Models::HeroAsset> InventoryData;
    std::vector<Data::Models::HeroNameModel> HeroNames;
    std::vector<Data::Models::AbilityModel> Abilities;
    std::vector<Platform::Ui::Sprite> HeroIcons; // empty until the picture bundle has loaded; set by SetHeroIcons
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
    std::int32_t TeamNumForBattle = 0; // 1-based team page; 0 before any was shown
    bool BattleAlreadyEnded = false;

protected:
    void Awake() override;
    void Start() override;

private:
    using BalanceMember = Data::Decimal GameState::*;
    static BalanceMember BalanceField(BalanceAccount account, std::string_view currency);
    void SortTeams();

    GameStateChanges _changes;
    std::map<std::string, Platform::Ui::Sprite, std::less<>> _heroIconsByName; // HeroIcons by name
};

} // namespace UI
