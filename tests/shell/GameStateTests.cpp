// Tests of the game state's named changes: the start-up load, the one currency table, heroes,
// teams and their locks, expeditions, and the news each change tells its listeners.
#include "shell/GameState.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Data::Models;
using Data::Decimal;
using Data::Guid;
using UI::BalanceAccount;
using UI::GameState;
using UI::GameStateChange;
using UI::ListChange;

namespace {

// The last character completes the id, so it must be a hex digit. Two calls with the same
// character give the same team to the state, whatever their names; the rename test relies on this.
TeamModel Team(std::string name, char last = '1')
{
    TeamModel team;
    team.TeamId = Guid::Parse(std::string("00000000-0000-0000-0000-00000000000") + last);
    team.Name = std::move(name);
    return team;
}

// Ids start with 1 here, 0 for teams and 2 for expeditions, so the kinds never share an id.
// Hero('1') and Hero('1', "orc") are one hero with two races, which is how a replacement is built.
HeroAsset Hero(char last, std::string race = "elf")
{
    HeroAsset hero;
    hero.ServerData.Id = Guid::Parse(std::string("10000000-0000-0000-0000-00000000000") + last);
    hero.Attributes.Race = std::move(race);
    return hero;
}

// An empty outcome stands for an expedition still running: the load keeps those and drops one that
// has an outcome. Callers that leave out the last character all get the same id.
UserExpeditionModel Expedition(std::string difficulty, std::optional<bool> successful, char last = '1')
{
    UserExpeditionModel expedition;
    expedition.ExpeditionId = Guid::Parse(std::string("20000000-0000-0000-0000-00000000000") + last);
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

// The amount is given as text and parsed, so 120.75 never passes through a binary floating-point
// value.
SumModel Sum(std::string currency, char const* amount)
{
    return SumModel { std::move(currency), Decimal::Parse(amount) };
}

// Records every change the state tells, in order.
struct Recorder {
    std::vector<GameStateChange> changes;
    // Declared after the vector, so it is destroyed first and the listener is gone before the
    // storage it writes to. The listener holds this, so a Recorder must stay at the address where
    // it was built.
    UI::GameStateChanges::Subscription subscription;
    explicit Recorder(GameState& state)
        : subscription(state.Subscribe([this](GameStateChange const& change) { changes.push_back(change); }))
    {
    }
};

} // namespace

TEST(GameState, TheLoadFillsEveryFieldInOneChange)
{
    UI::PlayerAnswers answers;
    answers.heroes = { Hero('1'), Hero('2') };
    answers.teams = { Team("Team 3", '3'), Team("Team 1", '1'), Team("Team 2", '2') };
    answers.serverTime = 1000;
    // All three share one id, so the two left after the load were chosen by outcome and not by id:
    // "easy" and "old" have none, while "hard" has already succeeded.
    answers.expeditions = { Expedition("easy", std::nullopt), Expedition("hard", true), Expedition("old", std::nullopt) };
    // The four rows cover the rule for keeping a difficulty: enabled, or used by a running
    // expedition. "hard" is disabled and its only expedition is over, so it goes; "old" is
    // disabled too but its expedition still runs; "new" needs no expedition.
    answers.expeditionDifficulties
        = { Difficulty("easy", true), Difficulty("hard", false), Difficulty("old", false), Difficulty("new", true) };
    answers.me.Nickname = "demo";
    answers.me.Accounts.AccountId = Guid::Parse("6f9619ff-8b86-d011-b42d-00c04fc964ff");
    // EXP, ZZZ and the empty code have no field and must pass without disturbing the rest. ESS,
    // UESS and RESS carry different amounts, so a mix-up between the similar codes would show.
    answers.balance = { Sum("GEM", "5"), Sum("FUR", "120.75"), Sum("ENR", "7"), Sum("EXP", "999"), Sum("ZZZ", "1"), Sum("", "3"),
        Sum("ESS", "1"), Sum("UESS", "2"), Sum("RESS", "3") };
    // GEM is not kept for the chest. Its 8 must not reach the main Gem, which is checked below to
    // be still 5.
    answers.chestBalance = std::vector<SumModel> { Sum("FUR", "10"), Sum("PVE", "4"), Sum("GEM", "8") };
    PveDifficultyModel on;
    on.Name = "on";
    on.Enabled = true;
    PveDifficultyModel off;
    off.Name = "off";
    answers.pveDifficulties = { off, on };
    answers.energyMultipliers = { EnergyMultiplierModel { 10, 1, true }, EnergyMultiplierModel { 20, 2, false } };

    GameState state;
    Recorder recorder(state);
    // The local clock is passed in as a number, so the offset does not depend on when the test
    // runs: 1000 - 400.9 = 599.1.
    state.ApplyLoad(answers, 400.9);

    // The recorder was subscribed before the load, so news sent for a single balance or list would
    // appear here beside the one LoadApplied.
    EXPECT_EQ(recorder.changes, std::vector<GameStateChange> { UI::LoadApplied {} });
    EXPECT_EQ(state.InventoryData.size(), 2u);
    // The size is asserted, not merely expected, because the lines below index the list and would
    // read past its end if it were short.
    ASSERT_EQ(state.TeamData.size(), 3u);
    EXPECT_EQ(state.TeamData[0].Name, "Team 1");
    EXPECT_EQ(state.TeamData[2].Name, "Team 3");
    EXPECT_EQ(state.ServerTimestampSecondsOffset, 599); // 599.1 truncated
    ASSERT_EQ(state.JourneyData.size(), 2u);
    EXPECT_EQ(state.JourneyData[1].Difficulty, "old");
    std::vector<std::string> difficulties;
    for (auto const& d : state.DifficultiesData)
        difficulties.push_back(d.Name);
    EXPECT_EQ(difficulties, (std::vector<std::string> { "easy", "old", "new" })); // "old" still runs
    EXPECT_EQ(state.UserNick, "demo");
    EXPECT_EQ(state.UserAccounts.AccountId, answers.me.Accounts.AccountId);
    EXPECT_EQ(state.Gem, Decimal::Parse("5"));
    EXPECT_EQ(state.Fur, Decimal::Parse("120.75"));
    EXPECT_EQ(state.Energy, Decimal::Parse("7"));
    EXPECT_EQ(state.ESS, Decimal::Parse("1"));
    EXPECT_EQ(state.UESS, Decimal::Parse("2"));
    EXPECT_EQ(state.RESS, Decimal::Parse("3"));
    EXPECT_EQ(state.ChestFur, Decimal::Parse("10"));
    EXPECT_EQ(state.ChestPve, Decimal::Parse("4"));
    ASSERT_EQ(state.PveDifficultiesData.size(), 1u);
    EXPECT_EQ(state.PveDifficultiesData[0].Name, "on");
    // Of the two rows only the one whose third value is true is kept, so the row with sum 20 is
    // gone.
    ASSERT_EQ(state.PveEnergyMultipliers.size(), 1u);
    EXPECT_EQ(state.PveEnergyMultipliers[0].Sum, 10);
}

TEST(GameState, ALoadWithoutBalancesKeepsThemAndTheOffsetTruncatesTowardZero)
{
    GameState state;
    // Set directly and not through SetBalance. The answers below carry no balances, and a load
    // that took this for zero amounts would wipe the 42.
    state.Fur = Decimal::Parse("42");
    UI::PlayerAnswers answers;
    answers.serverTime = 100;
    state.ApplyLoad(answers, 100.7);
    EXPECT_EQ(state.ServerTimestampSecondsOffset, 0); // -0.7 truncated toward zero
    EXPECT_EQ(state.Fur, Decimal::Parse("42"));
    // 10 - 12.5 = -2.5 becomes -2; rounding down would give -3.
    EXPECT_EQ(GameState::SecondsOffset(10, 12.5), -2);
    // 1e12 seconds is far beyond the 32-bit limit of about 2.1e9. The value has to be limited
    // before the conversion, because converting an out-of-range double to an integer is undefined
    // in C++.
    EXPECT_EQ(GameState::SecondsOffset(1e12, 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GameState::SecondsOffset(-1e12, 0), std::numeric_limits<std::int32_t>::min());
}

TEST(GameState, EachCurrencyCodeReachesItsOneFieldAndOthersChangeNothing)
{
    struct Case {
        BalanceAccount account;
        char const* code;
        Decimal GameState::*field; // null: the code is not kept for that account
    };
    // Codes depend on the account and on letter case: PVE is known only to the chest, GEM only to
    // the main account, and "fur" is not FUR. A new currency needs a row here and its field in the
    // list below.
    Case const cases[] = {
        { BalanceAccount::Main, "FUR", &GameState::Fur },
        { BalanceAccount::Main, "GEM", &GameState::Gem },
        { BalanceAccount::Main, "ENR", &GameState::Energy },
        { BalanceAccount::Main, "ESS", &GameState::ESS },
        { BalanceAccount::Main, "UESS", &GameState::UESS },
        { BalanceAccount::Main, "RESS", &GameState::RESS },
        { BalanceAccount::Chest, "FUR", &GameState::ChestFur },
        { BalanceAccount::Chest, "PVE", &GameState::ChestPve },
        { BalanceAccount::Main, "EXP", nullptr },
        { BalanceAccount::Main, "PVE", nullptr },
        { BalanceAccount::Main, "fur", nullptr },
        { BalanceAccount::Main, "", nullptr },
        { BalanceAccount::Chest, "GEM", nullptr },
        { BalanceAccount::Chest, "EXP", nullptr },
    };
    // Each row is checked against all eight fields, so an amount written to a second field by
    // mistake is caught too.
    Decimal GameState::*const all[] = { &GameState::Fur, &GameState::Gem, &GameState::Energy, &GameState::ESS, &GameState::UESS,
        &GameState::RESS, &GameState::ChestFur, &GameState::ChestPve };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.account == BalanceAccount::Main ? "main " : "chest ") + c.code);
        // A fresh state for each row starts every field at zero, so an amount left by an earlier
        // row cannot hide a wrong write.
        GameState state;
        Recorder recorder(state);
        // The result says whether the code has a field for that account, not whether the amount
        // changed.
        EXPECT_EQ(state.SetBalance(c.account, c.code, Decimal::Parse("17.5")), c.field != nullptr);
        // For a row with a null field the comparison is false for every entry, so all eight fields
        // must still be zero.
        for (auto field : all)
            EXPECT_EQ(state.*field, field == c.field ? Decimal::Parse("17.5") : Decimal()) << "only the code's field moves";
        if (c.field) {
            EXPECT_EQ(state.Balance(c.account, c.code), Decimal::Parse("17.5"));
            EXPECT_EQ(
                recorder.changes, (std::vector<GameStateChange> { UI::BalanceChanged { c.account, c.code, Decimal::Parse("17.5") } }));
        } else {
            // An unknown code reads as no value at all, which callers can tell apart from a kept
            // balance of zero.
            EXPECT_EQ(state.Balance(c.account, c.code), std::nullopt);
            EXPECT_TRUE(recorder.changes.empty());
        }
    }
}

TEST(GameState, AnUnchangedAmountTellsNothing)
{
    GameState state;
    // Done before the recorder subscribes, so this real change is not among the recorded ones.
    state.SetBalance(BalanceAccount::Main, "GEM", Decimal::Parse("3"));
    Recorder recorder(state);
    // Amounts are compared by value: 3.0 equals 3 although it is written differently. The call
    // still returns true because GEM is a known code, yet no news is sent.
    EXPECT_TRUE(state.SetBalance(BalanceAccount::Main, "GEM", Decimal::Parse("3.0")));
    state.SetNickname(state.UserNick);
    state.SetServerOffset(state.ServerTimestampSecondsOffset);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST(GameState, HeroesAreAddedReplacedAndRemovedByTheirServerId)
{
    GameState state;
    Recorder recorder(state);
    state.AddHero(Hero('1'));
    state.AddHero(Hero('2'));
    // Replacing finds the hero by id and keeps its place: the orc is at index 0, where the elf
    // with the same id was. An unknown id is refused and not added.
    EXPECT_TRUE(state.ReplaceHero(Hero('1', "orc")));
    EXPECT_FALSE(state.ReplaceHero(Hero('9')));
    ASSERT_EQ(state.InventoryData.size(), 2u);
    EXPECT_EQ(state.InventoryData[0].Attributes.Race, "orc");
    EXPECT_EQ(state.InventoryData[1].ServerData.Id, Hero('2').ServerData.Id);

    state.AddHero(Hero('3'));
    // Ids that are not in the list are skipped: of 1, 9 and 3 two are removed. The one piece of
    // news names only the heroes that really went, 1 and 3.
    EXPECT_EQ(state.RemoveHeroes({ Hero('1').ServerData.Id, Hero('9').ServerData.Id, Hero('3').ServerData.Id }), 2u);
    EXPECT_FALSE(state.RemoveHero(Hero('9').ServerData.Id));
    EXPECT_TRUE(state.RemoveHero(Hero('2').ServerData.Id));
    EXPECT_TRUE(state.InventoryData.empty());
    // Setting the whole list is told as All with no ids, so a listener has to read the list again.
    state.SetHeroes({ Hero('4') });
    EXPECT_EQ(state.InventoryData.size(), 1u);

    auto id = [](char last) { return Hero(last).ServerData.Id; };
    // Nine calls give seven changes: the failed replacement and the failed removal, both for hero
    // 9, tell nothing. The order matters, as the vectors are compared element by element.
    EXPECT_EQ(recorder.changes,
        (std::vector<GameStateChange> {
            UI::HeroesChanged { ListChange::Added, { id('1') } },
            UI::HeroesChanged { ListChange::Added, { id('2') } },
            UI::HeroesChanged { ListChange::Replaced, { id('1') } },
            UI::HeroesChanged { ListChange::Added, { id('3') } },
            UI::HeroesChanged { ListChange::Removed, { id('1'), id('3') } },
            UI::HeroesChanged { ListChange::Removed, { id('2') } },
            UI::HeroesChanged { ListChange::All, {} },
        }));
}

TEST(GameState, TeamsStayOrderedByNameAndLockOnlyOnce)
{
    GameState state;
    Recorder recorder(state);
    state.SetTeams({ Team("B", '2'), Team("A", '1') });
    ASSERT_EQ(state.TeamData[0].Name, "A");
    // The same id under a new name. A becomes C, so the order changes from A, B to B, C and the
    // team moves from index 0 to index 1; an index kept across SetTeam may point at another team.
    auto renamed = Team("C", '1');
    renamed.AssetIds = { Hero('1').ServerData.Id };
    EXPECT_TRUE(state.SetTeam(renamed));
    // SetTeam only updates a team already present; an unknown id is refused, not added.
    EXPECT_FALSE(state.SetTeam(Team("Z", '9')));
    EXPECT_EQ(state.TeamData[0].Name, "B");
    EXPECT_EQ(state.TeamData[1].AssetIds, renamed.AssetIds);

    auto const teamId = renamed.TeamId;
    // The results tell a real change of the lock from a repeated one, so a caller can see whether
    // it was the one that took the lock.
    EXPECT_TRUE(state.LockTeam(teamId, "expedition"));
    EXPECT_FALSE(state.LockTeam(teamId, "expedition")) << "already locked";
    EXPECT_EQ(state.TeamData[1].LockReason, std::optional<std::string>("expedition"));
    EXPECT_TRUE(state.UnlockTeam(teamId));
    EXPECT_FALSE(state.UnlockTeam(teamId)) << "already free";
    EXPECT_FALSE(state.TeamData[1].LockReason.has_value());
    EXPECT_FALSE(state.LockTeam(Team("Z", '9').TeamId, "expedition"));

    // Four calls above returned false: the unknown team in SetTeam and LockTeam, the second lock
    // and the second unlock. None of them leaves an entry here.
    EXPECT_EQ(recorder.changes,
        (std::vector<GameStateChange> {
            UI::TeamsChanged { ListChange::All, {} },
            UI::TeamsChanged { ListChange::Replaced, teamId },
            UI::TeamLockChanged { teamId, true },
            UI::TeamLockChanged { teamId, false },
        }));
}

TEST(GameState, ExpeditionsNicknameAndServerOffsetTellWhatChanged)
{
    GameState state;
    Recorder recorder(state);
    state.AddExpedition(Expedition("easy", std::nullopt, '1'));
    state.AddExpedition(Expedition("hard", std::nullopt, '2'));
    // Only the id of this temporary expedition is used, so its empty difficulty does not matter.
    // The second removal finds nothing and sends no news.
    EXPECT_TRUE(state.RemoveExpedition(Expedition("", std::nullopt, '1').ExpeditionId));
    EXPECT_FALSE(state.RemoveExpedition(Expedition("", std::nullopt, '1').ExpeditionId));
    ASSERT_EQ(state.JourneyData.size(), 1u);
    EXPECT_EQ(state.JourneyData[0].Difficulty, "hard");
    state.SetNickname("Ragnar");
    state.SetServerOffset(-30);
    EXPECT_EQ(state.UserNick, "Ragnar");
    EXPECT_EQ(state.ServerTimestampSecondsOffset, -30);

    auto id = [](char last) { return Expedition("", std::nullopt, last).ExpeditionId; };
    EXPECT_EQ(recorder.changes,
        (std::vector<GameStateChange> {
            UI::ExpeditionsChanged { ListChange::Added, id('1') },
            UI::ExpeditionsChanged { ListChange::Added, id('2') },
            UI::ExpeditionsChanged { ListChange::Removed, id('1') },
            UI::NicknameChanged { "Ragnar" },
            UI::ServerOffsetChanged { -30 },
        }));
}

TEST(GameState, AListenerThatLeftIsNeverCalled)
{
    GameState state;
    int kept = 0, dropped = 0, late = 0;
    auto keep = state.Subscribe([&](GameStateChange const&) { ++kept; });
    {
        // The token's lifetime is the subscription: the listener hears "a" while the block is open
        // and nothing after it. That gives one call here against two for the token kept outside.
        auto scoped = state.Subscribe([&](GameStateChange const&) { ++dropped; });
        state.SetNickname("a");
    } // the screen holding it is gone
    auto reset = state.Subscribe([&](GameStateChange const&) { ++late; });
    // Reset ends a subscription early, before the token itself is destroyed, so "b" is not heard.
    reset.Reset();
    EXPECT_FALSE(reset.Active());
    state.SetNickname("b");
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(late, 0);

    // A listener that drops another while a change is told: the dropped one hears nothing more.
    UI::GameStateChanges::Subscription second;
    int secondCalls = 0;
    // This listener refers to the second token, which therefore has to be declared first and is
    // filled only afterwards. Subscribing in this order puts the dropping listener ahead of the
    // dropped one; the other way round the second would already have been called.
    auto first = state.Subscribe([&](GameStateChange const&) { second.Reset(); });
    second = state.Subscribe([&](GameStateChange const&) { ++secondCalls; });
    // The subscription is removed while the state is still going through its listeners, so the
    // walk must cope with an entry that disappears under it.
    state.SetNickname("c");
    EXPECT_EQ(secondCalls, 0);

    // A token outliving its state unsubscribes quietly; a moved-from one holds nothing.
    auto state2 = std::make_unique<GameState>();
    auto outliving = state2->Subscribe([](GameStateChange const&) {});
    auto moved = std::move(outliving);
    EXPECT_TRUE(moved.Active());
    EXPECT_FALSE(outliving.Active());
    // The state goes first and the token turns inactive without a Reset of its own. Its later
    // destruction must not reach into the freed state.
    state2.reset();
    EXPECT_FALSE(moved.Active());
}

TEST(GameState, ACloneStartsWithoutTheOriginalsListeners)
{
    GameState original;
    int calls = 0;
    auto subscription = original.Subscribe([&](GameStateChange const&) { ++calls; });
    auto clone = original.Clone();
    // The cast is needed to call SetNickname on what Clone returns, and it is valid only because
    // the object behind the pointer is a GameState.
    static_cast<GameState&>(*clone).SetNickname("copy");
    EXPECT_EQ(calls, 0);
    // Shows that the listener still works on the original, so the zero above was not due to a lost
    // subscription.
    original.SetNickname("original");
    EXPECT_EQ(calls, 1);
}
