// PlayerData: the start-up answers turned into the game state's fields, in the state's order.
#include "main_menu/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Runeholm::UI::MainMenu {

using namespace ::Data::Models;

// Reshapes the start-up answers into the fields of PlayerData. FromAnswers owns its copy of the
// answers, so it can move lists out of them, sorting or filtering some on the way and picking
// balances out by currency code. The unfinished expeditions must be gathered before the
// difficulties, which are checked against them. SecondsOffset turns the server's time and the
// caller's deviceNow into the clock difference.
std::int32_t PlayerData::SecondsOffset(double serverSeconds, double deviceNow)
{
    // 1000 against 1002.7 gives -2.7, cut to -2.
    double const offset = std::trunc(serverSeconds - deviceNow);
    // Written as a negation so that NaN, which fails the comparison, lands here too; casting NaN
    // or an out-of-range double to an integer is undefined.
    if (!(offset > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (offset > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(offset);
}

PlayerData PlayerData::FromAnswers(PlayerAnswers answers, double deviceNow)
{
    PlayerData data;
    data.InventoryData = std::move(answers.heroes);
    data.HeroNames = std::move(answers.heroNames);
    data.Abilities = std::move(answers.abilities);
    data.Rarities = std::move(answers.rarities);
    data.TeamData = std::move(answers.teams);
    // Stable, so teams with equal names keep the order of the answer.
    std::stable_sort(data.TeamData.begin(), data.TeamData.end(),
                     [](TeamModel const& a, TeamModel const& b) { return a.Name < b.Name; });
    data.ServerTimestampSecondsOffset = SecondsOffset(static_cast<double>(answers.serverTime), deviceNow);

    for (auto& expedition : answers.expeditions)
        if (!expedition.IsSuccessful.has_value())
            data.JourneyData.push_back(std::move(expedition));
    // A disabled difficulty stays while an unfinished expedition still runs on it.
    for (auto& difficulty : answers.expeditionDifficulties) {
        // Looks only at the unfinished expeditions kept above; Name is read before the difficulty
        // is moved away.
        bool const running = std::any_of(data.JourneyData.begin(), data.JourneyData.end(),
                                         [&](UserExpeditionModel const& journey) { return journey.Difficulty == difficulty.Name; });
        if (difficulty.Enabled || running)
            data.DifficultiesData.push_back(std::move(difficulty));
    }

    data.UserNick = answers.me.Nickname;
    data.UserAccounts = answers.me.Accounts;
    // Codes outside this list are skipped, and if a code comes twice the later sum wins.
    for (auto const& sum : answers.balance) {
        if (sum.Currency == "GEM")
            data.Gem = sum.Sum;
        else if (sum.Currency == "FUR")
            data.Fur = sum.Sum;
        else if (sum.Currency == "ENR")
            data.Energy = sum.Sum;
        else if (sum.Currency == "ESS")
            data.ESS = sum.Sum;
        else if (sum.Currency == "UESS")
            data.UESS = sum.Sum;
        else if (sum.Currency == "RESS")
            data.RESS = sum.Sum;
    }
    // Without a chest balance the loop runs over an empty list and both chest fields stay unset.
    for (auto const& sum : answers.chestBalance.value_or(std::vector<SumModel>{})) {
        if (sum.Currency == "FUR")
            data.ChestFur = sum.Sum;
        else if (sum.Currency == "PVE")
            data.ChestPve = sum.Sum;
    }
    for (auto& difficulty : answers.pveDifficulties)
        if (difficulty.Enabled)
            data.PveDifficultiesData.push_back(std::move(difficulty));
    for (auto& multiplier : answers.energyMultipliers)
        if (multiplier.Enabled)
            data.PveEnergyMultipliers.push_back(multiplier);
    return data;
}

} // namespace Runeholm::UI::MainMenu
