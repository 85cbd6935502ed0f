// Tests of turning the start-up answers into the game state's fields.
#include "main_menu/PlayerData.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Runeholm::UI::MainMenu;
using namespace Data::Models;
using Data::Decimal;

namespace {

// Sets just the name, which is what the order of the teams is checked by.
TeamModel Team(std::string name)
{
    TeamModel team;
    team.Name = std::move(name);
    return team;
}

// A missing result marks an expedition that is still running; true or false marks a finished one.
UserExpeditionModel Expedition(std::string difficulty, std::optional<bool> successful)
{
    UserExpeditionModel expedition;
    expedition.Difficulty = std::move(difficulty);
    expedition.IsSuccessful = successful;
    return expedition;
}

ExpeditionDifficultyModel Difficulty(std::string name, bool enabled)
{
    ExpeditionDifficultyModel difficulty;
    difficulty.Name = std::move(name);
    difficulty.Enabled = enabled;
    return difficulty;
}

// Amounts go through the same parser as the expected values, so the comparisons are between
// decimals and involve no floating point.
SumModel Sum(std::string currency, char const* amount)
{
    return SumModel{std::move(currency), Decimal::Parse(amount)};
}

} // namespace

// Passes one full set of answers through FromAnswers and checks the sorting, filtering and
// currency mapping of the result.
TEST(PlayerData, AnswersBecomeTheStatesFieldsInItsForm)
{
    PlayerAnswers answers;
    // Given out of order on purpose: the result has to start with Team 1 and end with Team 3.
    answers.teams = {Team("Team 3"), Team("Team 1"), Team("Team 2")};
    answers.serverTime = 1000;
    // Of these, "hard" has a result and is dropped from the journeys, which leaves "easy" and
    // "old" in their given order.
    answers.expeditions = {Expedition("easy", std::nullopt), Expedition("hard", true), Expedition("old", std::nullopt)};
    // A difficulty is kept when it is enabled or when an expedition on it still runs. "hard" is
    // disabled and its expedition is finished, so it goes; "old" is disabled too but stays.
    answers.expeditionDifficulties = {Difficulty("easy", true), Difficulty("hard", false), Difficulty("old", false),
                                      Difficulty("new", true)};
    answers.me.Nickname = "demo";
    // Currency codes choose the fields: GEM, FUR and ENR fill Gem, Fur and Energy. The entries
    // with other codes, such as ZZZ, must not disturb them.
    answers.balance = {Sum("GEM", "5"), Sum("FUR", "120.75"), Sum("ENR", "7"), Sum("EXP", "999"), Sum("ZZZ", "1"),
                       Sum("", "3"), Sum("ESS", "1"), Sum("UESS", "2"), Sum("RESS", "3")};
    // The chest has its own fields. Its 8 GEM must not replace the 5 from the main balance, and
    // its 10 FUR must not mix with the 120.75.
    answers.chestBalance = std::vector<SumModel>{Sum("FUR", "10"), Sum("PVE", "4"), Sum("GEM", "8")};
    PveDifficultyModel on;
    on.Name = "on";
    on.Enabled = true;
    PveDifficultyModel off;
    off.Name = "off";
    answers.pveDifficulties = {off, on};
    // The last value switches a multiplier on, so the one with sum 10 stays and the one with 20 is
    // left out.
    answers.energyMultipliers = {EnergyMultiplierModel{10, 1, true}, EnergyMultiplierModel{20, 2, false}};

    // The second argument is the local clock in seconds: 1000 - 400.9 = 599.1, stored as 599.
    PlayerData const data = PlayerData::FromAnswers(answers, 400.9);
    ASSERT_EQ(data.TeamData.size(), 3u);
    EXPECT_EQ(data.TeamData[0].Name, "Team 1");
    EXPECT_EQ(data.TeamData[2].Name, "Team 3");
    EXPECT_EQ(data.ServerTimestampSecondsOffset, 599); // 599.1 truncated
    ASSERT_EQ(data.JourneyData.size(), 2u);
    EXPECT_EQ(data.JourneyData[1].Difficulty, "old");
    std::vector<std::string> difficulties;
    // Collecting the names lets one comparison check both which difficulties remain and their
    // order.
    for (auto const& d : data.DifficultiesData)
        difficulties.push_back(d.Name);
    EXPECT_EQ(difficulties, (std::vector<std::string>{"easy", "old", "new"})); // "old" still runs
    EXPECT_EQ(data.UserNick, "demo");
    EXPECT_EQ(data.Gem, Decimal::Parse("5"));
    EXPECT_EQ(data.Fur, Decimal::Parse("120.75"));
    EXPECT_EQ(data.Energy, Decimal::Parse("7"));
    EXPECT_EQ(data.ESS, Decimal::Parse("1"));
    EXPECT_EQ(data.UESS, Decimal::Parse("2"));
    EXPECT_EQ(data.RESS, Decimal::Parse("3"));
    EXPECT_EQ(data.ChestFur, Decimal::Parse("10"));
    EXPECT_EQ(data.ChestPve, Decimal::Parse("4"));
    ASSERT_EQ(data.PveDifficultiesData.size(), 1u);
    EXPECT_EQ(data.PveDifficultiesData[0].Name, "on");
    ASSERT_EQ(data.PveEnergyMultipliers.size(), 1u);
    EXPECT_EQ(data.PveEnergyMultipliers[0].Sum, 10);
}

TEST(PlayerData, MissingBalancesStayUnsetAndTheOffsetTruncatesTowardZero)
{
    PlayerAnswers answers;
    answers.serverTime = 100;
    PlayerData const data = PlayerData::FromAnswers(answers, 100.7);
    EXPECT_EQ(data.ServerTimestampSecondsOffset, 0); // -0.7 truncated toward zero
    // Without balance entries the fields stay unset, which callers can tell apart from an amount
    // of zero.
    EXPECT_FALSE(data.Gem || data.Fur || data.Energy || data.ChestFur || data.ChestPve);
    // 10 - 12.5 = -2.5 becomes -2; rounding down would give -3.
    EXPECT_EQ(PlayerData::SecondsOffset(10, 12.5), -2);
    // A difference beyond the 32-bit range is clamped to the nearest limit, as converting such a
    // value directly would be undefined.
    EXPECT_EQ(PlayerData::SecondsOffset(1e12, 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerData::SecondsOffset(-1e12, 0), std::numeric_limits<std::int32_t>::min());
}
