// The game server's REST calls over real HTTP: envelope, maintenance, and each endpoint's main
// path and main refusal.
#include "realm/RealmFixture.h"

#include "realm/game/Chest.h"
#include "realm/game/ClientSettings.h"
#include "realm/game/Maintenance.h"
#include "realm/game/PveSessions.h"

#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <thread>

using nlohmann::json;

using Rest = RealmFixture;

namespace {
// Returns a copy, so the hero stays usable after the answer is gone. The caller asserts the list's
// size first, because indexing with [0] does not itself report an empty list.
json FirstHero(ApiAnswer const& heroes)
{
    return heroes.Data()["heroes"][0];
}
// Takes a hero in the shape that both the hero list and the evolution answer use. The conversion
// to std::string throws if the id is missing or is not a string, which fails the test at once.
std::string Id(json const& hero)
{
    return hero["serverData"]["id"];
}
} // namespace

TEST_F(Rest, EveryAnswerIsAnEnvelopeWithACorrelationIdAndBadRequestsAreRefusedPlainly)
{
    // The time must equal the fixture's clock to the second, so the server has to read that clock
    // and not the system's.
    auto ok = Call("/api/v1/server/time", Demo());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.Data(), clock.NowSeconds());
    EXPECT_TRUE(ok.body["error"].is_null());
    EXPECT_EQ(ok.correlation.size(), 36u);
    // A second identical request must bring a different id: it belongs to the request, not to the
    // user or the endpoint.
    EXPECT_NE(Call("/api/v1/server/time", Demo()).correlation, ok.correlation);

    EXPECT_EQ(Call("/api/v1/nothing-here", Demo()).status, 404);
    // The path exists but does not take GET, hence 405. An unknown path gives 404, both under /api
    // and outside it.
    EXPECT_EQ(http.Get(Url("/api/v1/heroes/list-server")).status, 405);
    EXPECT_EQ(http.Get(Url("/nowhere")).status, 404);

    // Sent through http directly because Call takes a json value and so cannot carry a broken
    // body. The refusal must still be JSON with an error code.
    auto notJson = http.Post(Url("/api/v1/heroes/find"), "{nope", { "Authorization: Bearer " + Demo() });
    EXPECT_EQ(notJson.status, 400);
    EXPECT_EQ(json::parse(notJson.body)["error"]["code"], "bad_request");
    // This body parses, but the id is a number where a string is expected. That too is a 400, and
    // it still carries a correlation id.
    auto wrongType = Call("/api/v1/heroes/find", json { { "id", 5 } }, Demo());
    EXPECT_EQ(wrongType.status, 400);
    EXPECT_FALSE(wrongType.correlation.empty());
    // 70 * 1024 is 71680 blanks, which are not valid JSON either. Getting 413 and not 400 shows
    // that the size is judged before the body is parsed.
    auto tooLarge = http.Post(Url("/api/v1/users/set-nickname"), std::string(70 * 1024, ' '), { "Authorization: Bearer " + Demo() });
    EXPECT_EQ(tooLarge.status, 413);
}

TEST_F(Rest, DuringMaintenanceEveryCallAnswers503ButTheMaintenanceInfo)
{
    // The token is taken before maintenance starts, so the calls below do not depend on signing in
    // while it runs. The same token must work again afterwards.
    std::string token = Demo();
    EXPECT_TRUE(Call("/api/v1/maintenance/get-info", "").Data().is_null());
    // Maintenance is switched on in the database behind the running server, which must notice it
    // on the next call without a restart.
    realm->Database().Write(
        [&](Realm::Storage::Transaction& tx) { Realm::Game::Maintenance::Start(tx, clock.NowSeconds(), clock.NowSeconds() + 1800); });
    EXPECT_EQ(Call("/api/v1/heroes/list-server", token).status, 503);
    // Even this call, which needs no token, is refused during maintenance.
    EXPECT_EQ(Call("/api/v1/settings/list", "").status, 503);
    auto info = Call("/api/v1/maintenance/get-info", "");
    ASSERT_EQ(info.status, 200);
    EXPECT_EQ(info.Data()["IsStarted"], true);
    // Start takes seconds while the answer gives ticks, so the expected end, 1800 seconds from
    // now, is converted before comparing.
    EXPECT_EQ(info.Data()["NotAfter"], Realm::SecondsToTicks(clock.NowSeconds() + 1800));
    // The sign-in page lies outside /api/v1 and keeps answering 200 during maintenance.
    EXPECT_EQ(http.Get(Url("/identity/connect/authorize?" + AuthorizeQuery(Pkce::Make().challenge))).status, 200);

    realm->Database().Write([](Realm::Storage::Transaction& tx) { Realm::Game::Maintenance::End(tx, false); });
    EXPECT_EQ(Call("/api/v1/heroes/list-server", token).status, 200);
}

TEST_F(Rest, TheCatalogueIsLocalisedByAcceptLanguage)
{
    auto english = Call("/api/v1/heroes/list-names", Demo());
    // An ASSERT, because the lines below index the first entry.
    ASSERT_GE(english.Data().size(), 16u);
    // Goes through http directly to set the Accept-Language header on this one request.
    HttpResult russian = http.PostEmpty(Url("/api/v1/heroes/list-names"), { "Authorization: Bearer " + Demo(), "Accept-Language: ru-RU" });
    json ru = json::parse(russian.body)["data"];
    EXPECT_EQ(english.Data()[0]["title"], "Militiaman");
    EXPECT_EQ(ru[0]["title"], "Ополченец");
    std::map<std::string, std::set<std::string>> rarityByRace;
    // Indexing creates a race's entry the first time that race is met, so the size of the map is
    // the number of distinct races.
    for (auto const& name : english.Data())
        rarityByRace[name["race"]].insert(name["rarity"].get<std::string>());
    EXPECT_EQ(rarityByRace.size(), 4u);

    HttpResult chinese
        = http.PostEmpty(Url("/api/v1/heroes/list-abilities"), { "Authorization: Bearer " + Demo(), "Accept-Language: zh-CHT" });
    json abilities = json::parse(chinese.body)["data"];
    ASSERT_EQ(abilities.size(), 11u);
    // The name is a key and stays the same in each language; the title is what gets translated.
    // Clients can match on the name whatever language they ask for.
    EXPECT_EQ(abilities[0]["name"], "dodge");
    EXPECT_EQ(abilities[0]["title"], "閃避");

    auto rarities = Call("/api/v1/assets/list-rarities", Demo()).Data();
    ASSERT_EQ(rarities.size(), 6u);
    // The requirements are indexed by rarity, then evolution level, then hero level: 3 evolution
    // levels of 10 levels each. Index 0 is the first level, which needs no experience.
    EXPECT_EQ(rarities[0]["requirementsByEvo"].size(), 3u);
    EXPECT_EQ(rarities[0]["requirementsByEvo"][0].size(), 10u);
    EXPECT_EQ(rarities[0]["requirementsByEvo"][0][0]["totalExperience"], 0);
    // A rarity without an altar price has null here, not an empty or zero cost.
    EXPECT_TRUE(rarities[5]["creationOnAltarCost"].is_null());
}

TEST_F(Rest, HeroesAreListedFoundAndOnlyTheOwnersOwn)
{
    auto heroes = Call("/api/v1/heroes/list-server", Demo());
    ASSERT_EQ(heroes.Data()["heroes"].size(), 20u);
    json hero = FirstHero(heroes);
    EXPECT_EQ(hero["assetType"], "hero");
    EXPECT_TRUE(hero["lockReason"].is_null());
    EXPECT_TRUE(hero["attributes"]["stats"]["attack"].is_number_integer());
    // The whole object is compared, so the list and the single lookup must describe a hero
    // identically, field for field.
    EXPECT_EQ(Call("/api/v1/heroes/find", json { { "id", Id(hero) } }, Demo()).Data(), hero);

    std::string stranger = NewPlayer("stranger");
    // A refusal by the game's rules comes as status 200 with null data and an error code. Another
    // player's hero gets the same code as one that no longer exists, so the answer does not reveal
    // that it is there.
    auto foreign = Call("/api/v1/heroes/find", json { { "id", Id(hero) } }, stranger);
    EXPECT_EQ(foreign.status, 200);
    EXPECT_TRUE(foreign.Data().is_null());
    EXPECT_EQ(foreign.ErrorCode(), "hero_not_found");
}

TEST_F(Rest, TeamsKeepEachHeroInOneTeamAndAtMostFive)
{
    auto teams = Call("/api/v1/teams/list", Demo()).Data();
    // The cases below rely on this starting kit: the first team is full with five heroes and the
    // third is empty.
    ASSERT_EQ(teams.size(), 3u);
    ASSERT_EQ(teams[0]["assetIds"].size(), 5u);
    EXPECT_TRUE(teams[2]["assetIds"].empty());
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    std::vector<std::string> free;
    // Heroes 10 to 14 are in no team yet, and five of them fill the third team exactly to its
    // limit.
    for (size_t i = 10; i < 15; ++i)
        free.push_back(Id(heroes[i]));

    auto set = Call("/api/v1/teams/set", json { { "teamId", teams[2]["teamId"] }, { "name", "Third" }, { "assetIds", free } }, Demo());
    ASSERT_EQ(set.status, 200);
    // Status 200 alone does not prove success, since rule refusals also come with 200; the error
    // field has to be null as well.
    EXPECT_TRUE(set.body["error"].is_null()) << set.body;
    EXPECT_EQ(Call("/api/v1/teams/list", Demo()).Data()[2]["assetIds"], json(free));

    // Each case breaks one rule. The first takes a hero from the full first team. The second lists
    // six different heroes, five of them free and one already in the team being set, so size is
    // the sole objection. The third has just two entries, well under the limit, but both are the
    // same hero.
    struct Case {
        char const* code;
        json assetIds;
    } refusals[] = {
        { "hero_in_other_team", json::array({ teams[0]["assetIds"][0] }) },
        { "team_too_large", json::array({ Id(heroes[15]), Id(heroes[16]), Id(heroes[17]), Id(heroes[18]), Id(heroes[19]), free[0] }) },
        { "duplicate_hero", json::array({ Id(heroes[15]), Id(heroes[15]) }) },
    };
    // All the refusals aim at the third team, which already holds five heroes, so the check after
    // the loop would show a partly applied change.
    for (auto const& refusal : refusals) {
        auto answer = Call(
            "/api/v1/teams/set", json { { "teamId", teams[2]["teamId"] }, { "name", "x" }, { "assetIds", refusal.assetIds } }, Demo());
        EXPECT_EQ(answer.ErrorCode(), refusal.code);
    }
    EXPECT_EQ(Call("/api/v1/teams/list", Demo()).Data()[2]["assetIds"], json(free)) << "refusals change nothing";
}

TEST_F(Rest, LevelUpNeedsTheLevelsExperienceAndItsPrice)
{
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    // The starting heroes hold exactly the experience of their previous level; feed one first.
    json hero = heroes[19];
    // The first attempt is made with the hero untouched, and the missing experience must be what
    // stops it.
    auto early = Call("/api/v1/assets/hero-level-up", json { { "assetId", Id(hero) }, { "levelsCount", nullptr } }, Demo());
    EXPECT_EQ(early.ErrorCode(), "not_enough_experience");

    double furBefore = Balance("FUR", Demo());
    // Experience is written straight to the row, enough for two levels, so the test does not have
    // to feed the hero many times over.
    realm->Database().Write(
        [&](Realm::Storage::Transaction& tx) { tx.Execute("UPDATE heroes SET experience_units = 100000000 WHERE id = ?1", Id(hero)); });
    auto up = Call("/api/v1/assets/hero-level-up", json { { "assetId", Id(hero) }, { "levelsCount", 2 } }, Demo());
    ASSERT_TRUE(up.body["error"].is_null()) << up.body;
    // This level comes from the list read before the change, so it is the base for the two levels
    // gained.
    int level = hero["attributes"]["stats"]["level"];
    EXPECT_EQ(up.Data()["newStats"]["level"], level + 2);
    EXPECT_GT(up.Data()["newStats"]["attack"].get<int>(), hero["attributes"]["stats"]["attack"].get<int>());
    // The price is taken from the answer and not fixed here; the test requires that the amount
    // reported is the amount charged.
    EXPECT_DOUBLE_EQ(Balance("FUR", Demo()), furBefore - up.Data()["furCost"].get<double>());
}

TEST_F(Rest, FeedingMovesExperienceAndConsumesTheFood)
{
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    // Both heroes are outside any team, which matters for the food: a team member may not be
    // sacrificed, as the last check shows.
    std::string receiver = Id(heroes[12]), food = Id(heroes[13]);
    double before = heroes[12]["attributes"]["totalExperience"];
    double foodXp = heroes[13]["attributes"]["totalExperience"];
    auto fed = Call("/api/v1/heroes/feed-it", json { { "assetId", receiver }, { "sacrificeId", food } }, Demo());
    ASSERT_TRUE(fed.body["error"].is_null()) << fed.body;
    // The receiver gains a tenth of the food's experience, rounded down: food with 255 would give
    // 25, not 25.5.
    EXPECT_EQ(fed.Data()["rewardExperience"], std::floor(foodXp / 10));
    auto after = Call("/api/v1/heroes/find", json { { "id", receiver } }, Demo()).Data();
    EXPECT_EQ(after["attributes"]["totalExperience"].get<double>(), before + std::floor(foodXp / 10));
    // The food is gone for good, and looking it up gives the same code as a foreign hero.
    EXPECT_EQ(Call("/api/v1/heroes/find", json { { "id", food } }, Demo()).ErrorCode(), "hero_not_found");

    // A hero cannot be its own food. Without this rule the receiver would be consumed by its own
    // feeding.
    EXPECT_EQ(Call("/api/v1/heroes/feed-it", json { { "assetId", receiver }, { "sacrificeId", receiver } }, Demo()).ErrorCode(),
        "duplicate_hero");
    std::string teamMember = Call("/api/v1/teams/list", Demo()).Data()[0]["assetIds"][0];
    EXPECT_EQ(Call("/api/v1/heroes/feed-it", json { { "assetId", receiver }, { "sacrificeId", teamMember } }, Demo()).ErrorCode(),
        "hero_in_team");
}

TEST_F(Rest, EvolutionTakesTwoIdenticalHeroesAtTheLastLevel)
{
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    // Heroes 15..19 and 0..4 share names in the starting kit only by index modulo 20, so make twins.
    std::string a = Id(heroes[15]), b = Id(heroes[16]), c = Id(heroes[17]);
    realm->Database().Write([&](Realm::Storage::Transaction& tx) {
        // All the columns that could tell the three apart are set alike, so the level changed next
        // is the one difference left between them.
        for (auto const& id : { a, b, c })
            tx.Execute("UPDATE heroes SET name = 'wolf', race = 'animal', rarity = 'ordinary', ability = 'unity', multiplier = 1, "
                       "evo_level = 0, level = 10 WHERE id = ?1",
                id);
    });
    // One sacrifice is a single level short of 10. The refusal must not consume anything, because
    // the same three heroes are used again below.
    realm->Database().Write([&](Realm::Storage::Transaction& tx) { tx.Execute("UPDATE heroes SET level = 9 WHERE id = ?1", c); });
    EXPECT_EQ(Call("/api/v1/heroes/perform-evolution",
                  json { { "evolvingAssetId", a }, { "sacrificeAsset1Id", b }, { "sacrificeAsset2Id", c } }, Demo())
                  .ErrorCode(),
        "materials_do_not_match");
    realm->Database().Write([&](Realm::Storage::Transaction& tx) { tx.Execute("UPDATE heroes SET level = 10 WHERE id = ?1", c); });

    double fur = Balance("FUR", Demo());
    auto evolved = Call("/api/v1/heroes/perform-evolution",
        json { { "evolvingAssetId", a }, { "sacrificeAsset1Id", b }, { "sacrificeAsset2Id", c } }, Demo());
    ASSERT_TRUE(evolved.body["error"].is_null()) << evolved.body;
    // Evolving raises the evolution level and puts the hero back to level 1, but it keeps its id:
    // the hero is changed in place and not replaced.
    EXPECT_EQ(evolved.Data()["attributes"]["evoLevel"], 1);
    EXPECT_EQ(evolved.Data()["attributes"]["stats"]["level"], 1);
    EXPECT_EQ(Id(evolved.Data()), a);
    EXPECT_EQ(Balance("FUR", Demo()), fur - 200);
    // Of the 20 starting heroes both sacrifices are gone and the evolved one stays, which leaves
    // 18.
    EXPECT_EQ(Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"].size(), 18u);
}

TEST_F(Rest, TheAltarCreatesAHeroOfTheRarityOrRefusesWithoutTheEssence)
{
    double ess = Balance("ESS", Demo()), fur = Balance("FUR", Demo());
    auto created = Call("/api/v1/heroes/create-asset-on-altar", json { { "rarity", "unusual" } }, Demo());
    ASSERT_TRUE(created.body["error"].is_null()) << created.body;
    EXPECT_EQ(created.Data()["attributes"]["rarity"], "unusual");
    EXPECT_EQ(created.Data()["attributes"]["stats"]["level"], 1);
    // One creation is paid in two currencies, 30 ESS and 250 FUR, and both must be taken.
    EXPECT_EQ(Balance("ESS", Demo()), ess - 30);
    EXPECT_EQ(Balance("FUR", Demo()), fur - 250);

    // Two different refusals: this rarity cannot be made on the altar at any price, while the
    // legendary one can be but the player lacks the means.
    EXPECT_EQ(Call("/api/v1/heroes/create-asset-on-altar", json { { "rarity", "mythical" } }, Demo()).ErrorCode(), "cannot_create");
    auto poor = Call("/api/v1/heroes/create-asset-on-altar", json { { "rarity", "legendary" } }, Demo());
    EXPECT_EQ(poor.ErrorCode(), "insufficient_funds");
    // The message has to name the currency that is short, so the player can learn what is missing.
    EXPECT_NE(poor.body["error"]["message"].get<std::string>().find("RESS"), std::string::npos);
    EXPECT_EQ(Balance("FUR", Demo()), fur - 250) << "the refused creation took nothing";
}

TEST_F(Rest, PackagesAreListedByCategoryAndBoughtWithTheirCostsChecked)
{
    // Asks for one category with a page size far above the number of packages, so everything fits
    // on one page and the next page token is null.
    auto page = [&](char const* category) {
        return Call("/api/v1/packages/get-page",
            json { { "take", 10000 }, { "pageToken", nullptr }, { "filter", { { "id", nullptr }, { "categoryId", category } } } }, Demo())
            .Data();
    };
    json energy = page("buy-energy");
    ASSERT_EQ(energy["values"].size(), 3u);
    EXPECT_TRUE(energy["nextPageToken"].is_null());
    EXPECT_EQ(page("altar-creation")["values"].size(), 5u);
    json sacrifice = page("sacrifice")["values"];
    ASSERT_EQ(sacrifice.size(), 6u);

    double enr = Balance("ENR", Demo());
    // The energy package costs no heroes, so null is accepted for them here. The sacrifice pack
    // below refuses the same null with hero_required.
    auto bought = Call("/api/v1/packages/buy", json { { "packageId", energy["values"][0]["id"] }, { "heroes", nullptr } }, Demo());
    ASSERT_TRUE(bought.body["error"].is_null()) << bought.body;
    EXPECT_EQ(bought.Data()["reward"]["sums"][0]["currency"], "ENR");
    EXPECT_EQ(Balance("ENR", Demo()), enr + 10);

    // Sacrifice an ordinary hero that is in no team through the ordinary pack.
    json ordinaryPack = sacrifice[0];
    // Heroes are handed over per cost item: each entry pairs the id of a cost line with the hero
    // meant to pay it.
    std::string costItem = ordinaryPack["cost"][0]["id"];
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    std::string ordinary, rare;
    // Skips the first ten heroes, where the team members are, and keeps the first match of each
    // rarity; the empty() checks stop later matches from replacing it.
    for (size_t i = 10; i < heroes.size(); ++i) {
        if (heroes[i]["attributes"]["rarity"] == "ordinary" && ordinary.empty())
            ordinary = Id(heroes[i]);
        if (heroes[i]["attributes"]["rarity"] == "rare" && rare.empty())
            rare = Id(heroes[i]);
    }
    ASSERT_FALSE(ordinary.empty());
    // The wrong hero and the missing hero are tried before the valid purchase, as that one
    // consumes the ordinary hero.
    auto mismatch = Call("/api/v1/packages/buy",
        json { { "packageId", ordinaryPack["id"] }, { "heroes", json::array({ { { "costItemId", costItem }, { "assetId", rare } } }) } },
        Demo());
    EXPECT_EQ(mismatch.ErrorCode(), "hero_does_not_match");
    EXPECT_EQ(Call("/api/v1/packages/buy", json { { "packageId", ordinaryPack["id"] }, { "heroes", nullptr } }, Demo()).ErrorCode(),
        "hero_required");

    // Read after the refusals and just before the purchase, so the difference is this one reward.
    double essence = Balance("ESS", Demo());
    auto sacrificed = Call("/api/v1/packages/buy",
        json {
            { "packageId", ordinaryPack["id"] }, { "heroes", json::array({ { { "costItemId", costItem }, { "assetId", ordinary } } }) } },
        Demo());
    ASSERT_TRUE(sacrificed.body["error"].is_null()) << sacrificed.body;
    EXPECT_EQ(Balance("ESS", Demo()), essence + sacrificed.Data()["reward"]["sums"][0]["sum"].get<double>());
    EXPECT_EQ(Call("/api/v1/heroes/find", json { { "id", ordinary } }, Demo()).ErrorCode(), "hero_not_found");
}

TEST_F(Rest, AReferenceInAPackageCostBindsOneHandedHeroToAnother)
{
    // The request leaves out pageToken and the filter's id, which counts the same as sending them
    // as null.
    json twins = Call("/api/v1/packages/get-page", json { { "take", 10 }, { "filter", { { "categoryId", "evolution" } } } }, Demo())
                     .Data()["values"][0];
    // The package costs two heroes, and the condition on the second one refers to the hero handed
    // over for the first.
    std::string firstItem = twins["cost"][0]["id"], secondItem = twins["cost"][1]["id"];
    json heroes = Call("/api/v1/heroes/list-server", Demo()).Data()["heroes"];
    std::string a = Id(heroes[15]), b = Id(heroes[16]);
    // Sets name, rarity and level, so the two heroes can be made to differ by name alone.
    auto shape = [&](std::string const& id, char const* name) {
        realm->Database().Write([&](Realm::Storage::Transaction& tx) {
            tx.Execute("UPDATE heroes SET name = ?1, rarity = 'ordinary', level = 10 WHERE id = ?2", name, id);
        });
    };
    // Sends the same request each time; between the two purchases nothing changes but the second
    // hero's name in the database.
    auto buy = [&] {
        return Call("/api/v1/packages/buy",
            json { { "packageId", twins["id"] },
                { "heroes",
                    json::array(
                        { { { "costItemId", firstItem }, { "assetId", a } }, { { "costItemId", secondItem }, { "assetId", b } } }) } },
            Demo());
    };
    shape(a, "wolf");
    shape(b, "drake");
    EXPECT_EQ(buy().ErrorCode(), "hero_does_not_match") << "the second hero must have the first one's name";
    // The first hero is still there to be paid with, so the refused purchase must have consumed
    // neither of them.
    shape(b, "wolf");
    auto answer = buy();
    EXPECT_TRUE(answer.body["error"].is_null()) << answer.body;
}

TEST_F(Rest, ConcurrentPurchasesNeverOverdrawTheBalance)
{
    json pack = Call("/api/v1/packages/get-page", json { { "take", 10 }, { "filter", { { "categoryId", "buy-energy" } } } }, Demo())
                    .Data()["values"][0];
    // Sets the demo player's main FUR account to 1050. Balances are stored in units of one
    // ten-thousandth, hence the factor of 10000.
    realm->Database().Write([&](Realm::Storage::Transaction& tx) {
        tx.Execute("UPDATE balances SET units = ?1 WHERE currency = 'FUR' AND account_id = "
                   "(SELECT id FROM accounts WHERE kind = 'main' AND user_id = (SELECT id FROM users WHERE username = 'demo'))",
            static_cast<std::int64_t>(1050 * 10000));
    });
    // Fetched once before the threads start, so they share a finished string and do not each sign
    // in.
    std::string token = Demo();
    std::atomic<int> succeeded { 0 }, refused { 0 };
    std::vector<std::thread> buyers;
    for (int i = 0; i < 20; ++i)
        buyers.emplace_back([&] {
            // Each thread has its own client, so the requests can reach the server at the same
            // time and do not queue on one connection.
            TestHttpClient client;
            auto result = client.Post(Url("/api/v1/packages/buy"), json { { "packageId", pack["id"] }, { "heroes", nullptr } }.dump(),
                { "Authorization: Bearer " + token });
            json body = json::parse(result.body, nullptr, false);
            // An answer that is neither a success nor insufficient_funds raises no counter, so the
            // totals below would fall short of 20 and fail the test.
            if (result.status == 200 && body["error"].is_null())
                ++succeeded;
            else if (body["error"].is_object() && body["error"]["code"] == "insufficient_funds")
                ++refused;
        });
    // The threads use this test's locals by reference, so they must finish before those are read
    // or go out of scope.
    for (auto& buyer : buyers)
        buyer.join();
    // A purchase costs 100: ten of them take 1000 of the 1050, and the 50 left cannot pay for
    // another. If the balance were checked and charged in separate steps, more than ten could slip
    // through.
    EXPECT_EQ(succeeded, 10);
    EXPECT_EQ(refused, 10);
    EXPECT_EQ(Balance("FUR", token), 50);
}

TEST_F(Rest, APveBattleStartsWithASessionTokenAndCostsTheMultipliersEnergy)
{
    auto difficulties = Call("/api/v1/pve/list_difficulties", Demo()).Data();
    ASSERT_EQ(difficulties.size(), 4u);
    auto multipliers = Call("/api/v1/pve/list-multipliers", Demo()).Data()["multipliers"];
    ASSERT_FALSE(multipliers.empty());
    std::string team = Call("/api/v1/teams/list", Demo()).Data()[0]["teamId"];
    double energy = Balance("ENR", Demo());
    // The energy sum picks the multiplier, so it must be one of the sums listed. At the end 7,
    // which is not listed, is refused as unknown_multiplier.
    auto started = Call("/api/v1/pve/start",
        json { { "teamId", team }, { "difficulty", difficulties[0]["name"] }, { "energySum", multipliers[0]["sum"] } }, Demo());
    ASSERT_TRUE(started.body["error"].is_null()) << started.body;
    EXPECT_EQ(started.Data()["token"].get<std::string>().size(), 43u);
    EXPECT_EQ(Balance("ENR", Demo()), energy - multipliers[0]["sum"].get<double>());

    // Looks the session up by its token in the database, to show that the token handed out leads
    // to the same session, stored with the multiplier that was paid for.
    auto session = realm->Database().Read(
        [&](Realm::Storage::Transaction& tx) { return Realm::Game::PveSessions::FindByToken(tx, started.Data()["token"]); });
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->id, started.Data()["sessionId"]);
    EXPECT_EQ(session->multiplier, multipliers[0]["multiplier"].get<double>());

    auto found = Call("/api/v1/pve/find", json { { "sessionId", started.Data()["sessionId"] } }, Demo());
    EXPECT_EQ(found.Data()["teamId"], team);
    // The battle has just started, so it has no reward yet.
    EXPECT_TRUE(found.Data()["reward"].is_null());
    // Another player's session is reported as not found, as with foreign heroes.
    EXPECT_EQ(Call("/api/v1/pve/find", json { { "sessionId", started.Data()["sessionId"] } }, NewPlayer("other")).ErrorCode(),
        "session_not_found");
    EXPECT_EQ(Call("/api/v1/pve/start", json { { "teamId", team }, { "difficulty", "easy" }, { "energySum", 7 } }, Demo()).ErrorCode(),
        "unknown_multiplier");
}

TEST_F(Rest, TheChestTurnsPawsIntoFurAtTheHourAndCollectsIt)
{
    // Start right after a boundary so the paws wait for the next one.
    clock.AdvanceSeconds(Realm::Game::Chest::LastBoundary(clock.NowSeconds()) + 3600 - clock.NowSeconds() + 5);
    std::string user = DemoUserId();
    realm->Database().Write(
        [&](Realm::Storage::Transaction& tx) { Realm::Game::Chest::AddPaws(tx, user, Realm::Amount::Whole(40), clock.NowSeconds()); });
    // Asks the server anew on each use, since the sums change with the clock. A currency missing
    // from the answer reads as 0, because indexing the map creates a zero.
    auto chest = [&] {
        std::map<std::string, double> sums;
        // The answer is kept in a variable because the loop walks over a part of it; looping over
        // a part of a temporary would leave a dangling reference.
        json answer = Call("/api/v1/users/list-my-chest-sums", Demo()).Data();
        for (auto const& sum : answer["sums"])
            sums[sum["currency"]] = sum["sum"];
        return sums;
    };
    EXPECT_EQ(chest()["PVE"], 40);
    EXPECT_EQ(chest()["FUR"], 0);
    // One hour on, the next boundary has passed, and the 40 paws have become 40 FUR, one for one,
    // with no call to trigger it.
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(chest()["PVE"], 0);
    EXPECT_EQ(chest()["FUR"], 40);

    double fur = Balance("FUR", Demo());
    auto collected = Call("/api/v1/pve/collect-rewards", Demo());
    EXPECT_EQ(collected.Data()["sums"][0]["sum"], 40);
    EXPECT_EQ(Balance("FUR", Demo()), fur + 40);
    // Collecting empties the chest, so the same FUR cannot be collected twice.
    EXPECT_EQ(chest()["FUR"], 0);
}

TEST_F(Rest, AnExpeditionLocksItsTeamUntilItIsCompletedAfterTheEnd)
{
    auto difficulties = Call("/api/v1/expeditions/list_difficulties", Demo()).Data();
    ASSERT_EQ(difficulties.size(), 4u);
    // The last difficulty has no upper limit on team power, shown as null.
    EXPECT_TRUE(difficulties[3]["maxTeamPower"].is_null());
    json team = Call("/api/v1/teams/list", Demo()).Data()[0];
    json emptyTeam = Call("/api/v1/teams/list", Demo()).Data()[2];
    EXPECT_EQ(
        Call("/api/v1/expeditions/start", json { { "teamId", emptyTeam["teamId"] }, { "difficulty", "scouting" } }, Demo()).ErrorCode(),
        "team_incomplete");

    auto started = Call("/api/v1/expeditions/start", json { { "teamId", team["teamId"] }, { "difficulty", "scouting" } }, Demo());
    ASSERT_TRUE(started.body["error"].is_null()) << started.body;
    auto list = Call("/api/v1/expeditions/list", Demo()).Data();
    ASSERT_EQ(list.size(), 1u);
    // Starting returns the bare expedition id as its data, not an object around it.
    EXPECT_EQ(list[0]["expeditionId"], started.Data());
    // The outcome stays null while the expedition runs and is a boolean once completed.
    EXPECT_TRUE(list[0]["isSuccessful"].is_null());
    EXPECT_EQ(list[0]["endUtc"].get<std::int64_t>() - list[0]["startUtc"].get<std::int64_t>(), 300);
    // The lock shows on two levels: the team is locked by the journey and its heroes by the team.
    // Clearing the team while it is away is therefore refused.
    EXPECT_EQ(Call("/api/v1/teams/list", Demo()).Data()[0]["lockReason"], "journey");
    EXPECT_EQ(Call("/api/v1/heroes/find", json { { "id", team["assetIds"][0] } }, Demo()).Data()["lockReason"], "team");
    EXPECT_EQ(Call("/api/v1/teams/set", json { { "teamId", team["teamId"] }, { "name", "x" }, { "assetIds", json::array() } }, Demo())
                  .ErrorCode(),
        "team_locked");

    EXPECT_EQ(Call("/api/v1/expeditions/complete_expedition", json { { "expeditionId", started.Data() } }, Demo()).ErrorCode(),
        "expedition_running");
    // Advances by exactly the expedition's length with no margin, so the end second itself already
    // counts as finished.
    clock.AdvanceSeconds(300);
    auto done = Call("/api/v1/expeditions/complete_expedition", json { { "expeditionId", started.Data() } }, Demo());
    ASSERT_TRUE(done.body["error"].is_null()) << done.body;
    // Either outcome is accepted, so the test checks that one was decided and not which.
    EXPECT_TRUE(done.Data()["isSuccessful"].is_boolean());
    EXPECT_EQ(done.Data()["reward"]["assetSums"].size(), 5u);
    EXPECT_TRUE(Call("/api/v1/teams/list", Demo()).Data()[0]["lockReason"].is_null());
    EXPECT_TRUE(Call("/api/v1/expeditions/list", Demo()).Data().empty());
    // A second completion gets its own code and no second reward, although the expedition has
    // already left the list.
    EXPECT_EQ(Call("/api/v1/expeditions/complete_expedition", json { { "expeditionId", started.Data() } }, Demo()).ErrorCode(),
        "expedition_completed");
}

TEST_F(Rest, TheProfileBalancesAndSettingsAreThePlayers)
{
    auto me = Call("/api/v1/users/get-me", Demo()).Data();
    // The account name is streamed into the failure message, since the loop would otherwise not
    // tell which of the five is wrong.
    for (char const* account : { "accountId", "toFeeAccountId", "toStockAccountId", "toBurnAccountId", "chestAccountId" })
        EXPECT_EQ(me["accounts"][account].get<std::string>().size(), 36u) << account;
    EXPECT_EQ(Balance("FUR", Demo()), 5000);
    EXPECT_EQ(Balance("ENR", Demo()), 100);

    // Blanks around the nickname are trimmed before it is stored, while those between the words
    // stay. Success has null data, so the null error is what tells it from a refusal.
    auto renamed = Call("/api/v1/users/set-nickname", json { { "nickname", "  Hero of Runes " } }, Demo());
    EXPECT_TRUE(renamed.body["error"].is_null());
    EXPECT_TRUE(renamed.Data().is_null());
    EXPECT_EQ(Call("/api/v1/users/get-me", Demo()).Data()["nickname"], "Hero of Runes");
    EXPECT_EQ(Call("/api/v1/users/set-nickname", json { { "nickname", "" } }, Demo()).ErrorCode(), "invalid_nickname");

    auto settings = Call("/api/v1/settings/list", "").Data()["settings"];
    EXPECT_EQ(settings[0]["entry"], "minimal-client-version");
    EXPECT_EQ(settings[0]["stringValue"], "0.0.1");
    // The setting is changed in the database while the server runs, and the next call must already
    // show it.
    realm->Database().Write([](Realm::Storage::Transaction& tx) {
        Realm::Game::ClientSettings::Set(tx, Realm::Game::ClientSettings::MinimalClientVersionEntry, "1.4.2");
    });
    EXPECT_EQ(Call("/api/v1/settings/list", "").Data()["settings"][0]["stringValue"], "1.4.2");
}

TEST_F(Rest, StaticPicturesCarryStrongETagsAndAnswer304WhenUnchanged)
{
    auto bundle = http.Get(Url("/static/game/cardsassetbundle-android"));
    ASSERT_EQ(bundle.status, 200);
    std::string etag = bundle.Header("etag");
    // A strong ETag starts with the quote itself; a weak one would start with W/.
    ASSERT_EQ(etag.front(), '"');
    // Searching backwards from position 0 can match nowhere but at the start, so this is a
    // starts-with check.
    EXPECT_EQ(bundle.body.rfind("RHBUNDLE", 0), 0u);
    EXPECT_NE(bundle.body.find("name-wolf_evo-0_mult-1"), std::string::npos);
    EXPECT_NE(bundle.body.find("name-wolf_evo-2_mult-1.5"), std::string::npos);
    // Sending the tag back gives 304 with an empty body, which spares the client the download; any
    // other tag gets the full file again.
    auto again = http.Get(Url("/static/game/cardsassetbundle-android"), { "If-None-Match: " + etag });
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    EXPECT_EQ(http.Get(Url("/static/game/cardsassetbundle-android"), { "If-None-Match: \"other\"" }).status, 200);

    auto pve = http.Get(Url("/static/img/pve/easy.png"));
    EXPECT_EQ(pve.status, 200);
    // A PNG file begins with one non-text byte followed by the letters PNG, so the comparison
    // starts at index 1.
    EXPECT_EQ(pve.body.substr(1, 3), "PNG");
    EXPECT_EQ(http.Get(Url("/static/img/pve/unknown.png")).status, 404);
    std::string packageId = Call("/api/v1/packages/get-page", json { { "take", 1 } }, Demo()).Data()["values"][0]["id"];
    // The picture is fetched by plain GET without a token, although its path lies under /api/v1.
    auto icon = http.Get(Url("/api/v1/packages/" + packageId + "/images/image.png"));
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.Header("content-type"), "image/png");
    // The id is well formed but belongs to no package. Pictures report this as a real 404, not as
    // an error code in a 200 envelope.
    EXPECT_EQ(http.Get(Url("/api/v1/packages/00000000-0000-4000-8000-000000000000/images/image.png")).status, 404);
}
