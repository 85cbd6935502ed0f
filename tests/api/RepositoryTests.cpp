// The REST repositories: each operation's path and body, and what it makes of the answer.
#include "ApiTestSupport.h"
#include "api/exceptions/MsgpackSerializationException.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/MaintenanceRepository.h"
#include "api/repositories/PackagesRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "platform/async/RunSync.h"

#include <gtest/gtest.h>

using namespace Data;
using Platform::Async::RunSync;
using Platform::Async::Task;
using TestSupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

// Three different ids, so that arguments passed in the wrong order show up in the expected bodies.
// The mostly zero one also checks that leading zeros are written out.
Guid const A = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
Guid const B = Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
Guid const C = Guid::Parse("00000000-0000-0000-0000-0000000000c3");

// Runs the repositories against one scripted server through a single shared client. A test sets
// the payload with Answer, drives a call to its end with RunSync, and then checks either the
// recorded request through Last or the value returned. One test covers the requests of many
// operations in a table; the others cover how answers are read, above all which absent or null
// parts become empty optionals.
struct Repositories_ : ::testing::Test {
    ScriptedHttpServer server;
    Platform::Net::HttpClient client;
    ApiTests::RecordingResponseHandler handler;
    Repositories::HeroesRepository heroes { client, handler };
    Repositories::AssetsRepository assets { client, handler };
    Repositories::TeamsRepository teams { client, handler };
    Repositories::UserRepository users { client, handler };
    Repositories::SettingsRepository settings { client, handler };
    Repositories::ServerTimeRepository time { client, handler };
    Runeholm::Data::Repositories::MaintenanceRepository maintenance { client, handler };
    Repositories::PackagesRepository packages { client, handler };
    Repositories::PveRepository pve { client, handler };
    Repositories::ExpeditionsRepository expeditions { client, handler };

    // The address is set after the repositories were built from the client, so the tests depend on
    // them seeing this later change. The operations themselves name only paths.
    Repositories_() { client.SetBaseAddress(server.BaseUrl()); }
    // The text is placed into the envelope as it is, so it must already be valid JSON: a string
    // payload needs its own quotes. The error member is null, which marks the answer as a success.
    void Answer(std::string data)
    {
        server.SetScript([data](auto const&) { return Reply::Json("{\"data\":" + data + ",\"error\":null}"); });
    }
    // Needs at least one request to have been made, since back() on an empty list is undefined.
    // The request is returned by value, so it stays valid after later calls.
    ScriptedHttpServer::Request Last() const { return server.Requests().back(); }
};

} // namespace

TEST_F(Repositories_, EveryOperationPostsItsBodyToItsPath)
{
    struct Case {
        // Holds a callable and not a finished task, so building the table sends nothing and each
        // request is made in its turn in the loop.
        std::function<Task<void>()> call;
        char const* path;
        char const* body; // "" for no content
    };
    // Awaits a task of whatever result type and drops the result, so that all operations fit the
    // one Task<void> signature. The task is taken by value and therefore lives in the coroutine's
    // own frame until it is done.
    auto run = [](auto task) -> Task<void> { (void)co_await std::move(task); };
    // Optional arguments that are not given are written as null and not left out, as with
    // levelsCount and pageToken. For a team, an empty list gives [] and no list gives null, so the
    // server can tell the two apart. ChangeMyNickname needs no wrapper because it already returns
    // Task<void>; its row also checks that quotes in a name are escaped.
    std::vector<Case> const cases {
        { [&] { return run(heroes.GetHeroAssets()); }, "/api/v1/heroes/list-server", "" },
        { [&] { return run(heroes.GetHeroAsset(A)); }, "/api/v1/heroes/find", R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e"})" },
        { [&] { return run(heroes.GetHeroNames()); }, "/api/v1/heroes/list-names", "" },
        { [&] { return run(heroes.GetAbilities()); }, "/api/v1/heroes/list-abilities", "" },
        { [&] { return run(heroes.Sacrifice(A)); }, "/api/v1/heroes/offer-up-sacrifice",
            R"({"assetId":"0f8fad5b-d9cb-469f-a165-70867728950e"})" },
        { [&] { return run(heroes.CreateAssetOnAltar("epic")); }, "/api/v1/heroes/create-asset-on-altar", R"({"rarity":"epic"})" },
        { [&] { return run(heroes.Evolution(A, B, C)); }, "/api/v1/heroes/perform-evolution",
            R"({"evolvingAssetId":"0f8fad5b-d9cb-469f-a165-70867728950e","sacrificeAsset1Id":"7c9e6679-7425-40de-944b-e07fc1f90ae7","sacrificeAsset2Id":"00000000-0000-0000-0000-0000000000c3"})" },
        { [&] { return run(heroes.Feed(A, B)); }, "/api/v1/heroes/feed-it",
            R"({"assetId":"0f8fad5b-d9cb-469f-a165-70867728950e","sacrificeId":"7c9e6679-7425-40de-944b-e07fc1f90ae7"})" },
        { [&] { return run(assets.GetRarities()); }, "/api/v1/assets/list-rarities", "" },
        { [&] { return run(assets.HeroLevelUp(A, std::nullopt)); }, "/api/v1/assets/hero-level-up",
            R"({"assetId":"0f8fad5b-d9cb-469f-a165-70867728950e","levelsCount":null})" },
        { [&] { return run(assets.HeroLevelUp(A, 3)); }, "/api/v1/assets/hero-level-up",
            R"({"assetId":"0f8fad5b-d9cb-469f-a165-70867728950e","levelsCount":3})" },
        { [&] { return run(teams.GetTeams()); }, "/api/v1/teams/list", "" },
        { [&] { return run(teams.UpdateTeam(A, "Team 1", std::vector<Guid> {})); }, "/api/v1/teams/set",
            R"({"teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Team 1","assetIds":[]})" },
        { [&] { return run(teams.UpdateTeam(A, "Team 1", std::nullopt)); }, "/api/v1/teams/set",
            R"({"teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Team 1","assetIds":null})" },
        { [&] {
             // The vector is named explicitly because the parameter is optional. The ids must
             // appear in the order given, B before C.
             return run(teams.UpdateTeam(A, "T", std::vector<Guid> { B, C }));
         },
            "/api/v1/teams/set",
            R"({"teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"T","assetIds":["7c9e6679-7425-40de-944b-e07fc1f90ae7","00000000-0000-0000-0000-0000000000c3"]})" },
        { [&] { return run(users.GetMe()); }, "/api/v1/users/get-me", "" },
        { [&] { return run(users.GetMyBalance()); }, "/api/v1/users/list-my-sums", "" },
        { [&] { return run(users.GetMyChestBalance()); }, "/api/v1/users/list-my-chest-sums", "" },
        { [&] { return users.ChangeMyNickname("Ragna \"the Bold\""); }, "/api/v1/users/set-nickname",
            R"({"nickname":"Ragna \"the Bold\""})" },
        { [&] { return run(settings.GetMinAppVersion()); }, "/api/v1/settings/list", "" },
        { [&] { return run(time.GetTime()); }, "/api/v1/server/time", "" },
        { [&] { return run(maintenance.GetMaintenanceInfo()); }, "/api/v1/maintenance/get-info", "" },
        { [&] { return run(packages.GetList("buy-energy", std::nullopt, 10000, std::nullopt)); }, "/api/v1/packages/get-page",
            R"({"take":10000,"pageToken":null,"filter":{"id":null,"categoryId":"buy-energy"}})" },
        { [&] { return run(packages.Buy(A, std::nullopt)); }, "/api/v1/packages/buy",
            R"({"packageId":"0f8fad5b-d9cb-469f-a165-70867728950e","heroes":null})" },
        { [&] {
             // The inner braces make one hero model and the outer ones the list. B lands in
             // costItemId and C in assetId, so exchanging the two fields would change the body.
             return run(packages.Buy(A, std::vector<Models::BuyPackageHeroModel> { { B, C } }));
         },
            "/api/v1/packages/buy",
            R"({"packageId":"0f8fad5b-d9cb-469f-a165-70867728950e","heroes":[{"costItemId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","assetId":"00000000-0000-0000-0000-0000000000c3"}]})" },
        { [&] { return run(pve.GetDifficulties()); }, "/api/v1/pve/list_difficulties", "" },
        { [&] { return run(pve.CollectReward()); }, "/api/v1/pve/collect-rewards", "" },
        { [&] { return run(pve.GetEnergyMultipliers()); }, "/api/v1/pve/list-multipliers", "" },
        { [&] { return run(expeditions.GetList()); }, "/api/v1/expeditions/list", "" },
        { [&] { return run(expeditions.GetDifficulties()); }, "/api/v1/expeditions/list_difficulties", "" },
        { [&] { return run(expeditions.Start(A, "hard")); }, "/api/v1/expeditions/start",
            R"({"teamId":"0f8fad5b-d9cb-469f-a165-70867728950e","difficulty":"hard"})" },
        { [&] { return run(expeditions.Complete(B)); }, "/api/v1/expeditions/complete_expedition",
            R"({"expeditionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7"})" },
    };
    // Only the requests are of interest, so one payload serves all result types. It also means
    // that each operation in the table has to accept a null payload: an exception from RunSync
    // would end the test.
    Answer("null");
    for (auto const& c : cases) {
        RunSync(c.call());
        auto const request = Last();
        EXPECT_EQ(request.Method, "POST") << c.path;
        EXPECT_EQ(request.Target, c.path);
        EXPECT_EQ(request.Body, c.body) << c.path;
        // Operations without content have no content type to compare, so the header is checked
        // only when a body is expected.
        if (*c.body) {
            EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8") << c.path;
        }
    }
}

TEST_F(Repositories_, ListsAndWrappersAreUnwrapped)
{
    // The list sits inside a "heroes" member, and the caller gets just the list. The stats use the
    // form with named members here; the positional form is tested at the end.
    Answer(R"({"heroes":[{"assetType":"hero","serverData":{"id":"0f8fad5b-d9cb-469f-a165-70867728950e"},
        "attributes":{"name":"n1","evoLevel":2,"stats":{"level":3,"attack":10,"health":20,"recovery":1},"totalExperience":150.5}}]})");
    auto heroList = RunSync(heroes.GetHeroAssets());
    // An assertion and not an expectation, because the lines below index the first element.
    ASSERT_EQ(heroList.size(), 1u);
    EXPECT_EQ(heroList[0].ServerData.Id, A);
    EXPECT_EQ(heroList[0].Attributes.GetStats().Attack, 10);
    // Neither member occurs in the payload, and both read as empty and not as an error.
    EXPECT_FALSE(heroList[0].NftId.has_value());
    EXPECT_FALSE(heroList[0].LockReason.has_value());

    // Same unwrapping for another member name: the one object inside "multipliers" comes back as a
    // list of one.
    Answer(R"({"multipliers":[{"sum":10,"multiplier":1.5,"enabled":true}]})");
    auto multipliers = RunSync(pve.GetEnergyMultipliers());
    ASSERT_EQ(multipliers.size(), 1u);
    EXPECT_DOUBLE_EQ(multipliers[0].Multiplier, 1.5);

    // A page carries its values beside a token for the next page; GetList hands back only the
    // values, so the size is 1.
    Answer(R"({"values":[{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","categoryId":"buy-energy"}],"nextPageToken":null})");
    EXPECT_EQ(RunSync(packages.GetList("buy-energy", std::nullopt, 10000, std::nullopt)).size(), 1u);

    // The payload is a bare string, so the raw literal includes the quotes. Start turns it into an
    // id, which must be B and not the team id A that was sent.
    Answer(R"("7c9e6679-7425-40de-944b-e07fc1f90ae7")");
    EXPECT_EQ(RunSync(expeditions.Start(A, "easy")), B);
}

TEST_F(Repositories_, AbsentSumsAndMaintenanceReadAsNothing)
{
    // The payload is an object without "sums". Both calls report that as no value, which a caller
    // can tell apart from an empty list.
    Answer("{}");
    EXPECT_FALSE(RunSync(users.GetMyChestBalance()).has_value());
    EXPECT_FALSE(RunSync(pve.CollectReward()).has_value());
    Answer(R"({"sums":[{"currency":"FUR","sum":12.75}]})");
    auto sums = RunSync(pve.CollectReward());
    ASSERT_TRUE(sums.has_value());
    // The sum is a decimal: 12.75 floors to 12. Reading it as a whole number from the start would
    // lose the fraction.
    EXPECT_EQ(sums->at(0).Sum.Floor().ToInt64(), 12);

    // No maintenance is announced by a null payload, where the sums above were missing from an
    // object.
    Answer("null");
    EXPECT_FALSE(RunSync(maintenance.GetMaintenanceInfo()).has_value());
    // The times are 18-digit numbers, far beyond 32 bits, so the fields need a 64-bit integer.
    Answer(R"({"notBefore":638000000000000000,"NotAfter":638000000001000000,"isStarted":true})");
    auto window = RunSync(maintenance.GetMaintenanceInfo());
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->NotBefore, 638000000000000000);
    EXPECT_TRUE(window->IsStarted);
}

TEST_F(Repositories_, TheMinimumVersionFallsBackWhenTheSettingHasNoText)
{
    struct Case {
        char const* settings;
        char const* version;
    };
    // The entry name must match exactly, including case, and the value must be a text. An empty
    // list, another entry, an entry with only intValue and a differently cased name therefore all
    // give 0.0.1. When the entry occurs twice the first one wins, so 1.4.0 is returned and not
    // 2.0.0.
    for (auto const& c : std::initializer_list<Case> { { R"([])", "0.0.1" }, { R"([{"entry":"other","stringValue":"9.9.9"}])", "0.0.1" },
             { R"([{"entry":"minimal-client-version","intValue":3}])", "0.0.1" },
             { R"([{"entry":"Minimal-Client-Version","stringValue":"9.9.9"}])", "0.0.1" },
             { R"([{"entry":"minimal-client-version","stringValue":"1.4.0"},{"entry":"minimal-client-version","stringValue":"2.0.0"}])",
                 "1.4.0" } }) {
        // The case text is the array only; it is wrapped here in the "settings" member that the
        // repository unwraps.
        Answer(std::string(R"({"settings":)") + c.settings + "}");
        EXPECT_EQ(RunSync(settings.GetMinAppVersion()), c.version) << c.settings;
    }
}

TEST_F(Repositories_, ARunningExpeditionHasNoOutcome)
{
    // The first expedition has no isSuccessful member, while the second says false and has a null
    // reward. Running and failed must stay apart after parsing.
    Answer(R"([{"expeditionId":"0f8fad5b-d9cb-469f-a165-70867728950e","startUtc":1700000000,"endUtc":1700003600,
        "teamId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","reward":{"userSums":[{"currency":"FUR","sum":5}]},"difficulty":"easy"},
        {"expeditionId":"7c9e6679-7425-40de-944b-e07fc1f90ae7","isSuccessful":false,"reward":null}])");
    auto list = RunSync(expeditions.GetList());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].IsSuccessful.has_value());
    // Checked with an assertion because the next line reads through the optional.
    ASSERT_TRUE(list[0].Reward.has_value());
    EXPECT_EQ(list[0].Reward->UserSums.at(0).Currency, "FUR");
    // 1700003600 minus 1700000000 is 3600, which also shows that the two times were not exchanged.
    EXPECT_EQ(list[0].EndUtc - list[0].StartUtc, 3600);
    // Comparing an optional with false holds only if it has a value and that value is false; an
    // empty one would fail here. This is what separates a failed expedition from a running one.
    EXPECT_EQ(list[1].IsSuccessful, false);
    EXPECT_FALSE(list[1].Reward.has_value());
}

TEST_F(Repositories_, ChangingTheNicknameAcceptsAnEmptyPayload)
{
    // The operation has no result to parse, so a null payload counts as success.
    Answer("null");
    EXPECT_NO_THROW(RunSync(users.ChangeMyNickname("new")));
}

TEST(HeroStats, ThePositionalFormTakesIntegersByTheirText)
{
    // The values are taken by position, so the four texts must end up in the four fields in the
    // same order.
    auto const stats = Models::HeroStats::FromPositional({ "3", "40", "250", "7" });
    EXPECT_EQ(stats, (Models::HeroStats { 3, 40, 250, 7 }));
    // Three values are too few, "x" is no number, and "4.5" is refused and not cut down to 4. Each
    // gives the exception, so a malformed record never becomes partly filled stats.
    for (auto const& bad :
        std::vector<std::vector<std::string>> { { "3", "40", "250" }, { "3", "x", "250", "7" }, { "3", "4.5", "1", "1" } })
        EXPECT_THROW(Models::HeroStats::FromPositional(bad), Exceptions::MsgpackSerializationException);
}
