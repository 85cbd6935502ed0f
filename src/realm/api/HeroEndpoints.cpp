// Hero, asset and team endpoints: the collection, the catalogue, rarity rules and hero growth.
#include "realm/api/RestApi.h"

#include "realm/api/ResponseCache.h"

#include "realm/game/HeroGrowth.h"
#include "realm/game/HeroStore.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/GameRules.h"

#include <array>

namespace Realm::Api {

using Game::HeroGrowth;
using Game::HeroStore;
using nlohmann::json;

namespace {

// Registers the hero, asset and team calls. Answers that carry whole heroes are text written by
// HeroStore and left in call.rawData; the others are json trees. Only the hero list goes through
// ResponseCache, keyed by player and tagged with the transaction's generation. Growth calls pass
// their body values to HeroGrowth, which works inside the call's write transaction, so a refusal
// on the way undoes the whole step.
constexpr std::array<char const*, 4> TitleColumns { "title_en", "title_ru", "title_zhs", "title_zht" };
constexpr std::array<char const*, 4> DescriptionColumns { "description_en", "description_ru", "description_zhs", "description_zht" };

// Expands one rarity rule into tables: requirementsByEvo[evo][level] holds the experience
// threshold and the fur price for that evolution and level, both computed by Rules, so the client
// needs no formula of its own.
json RarityJson(Rules::RarityRule const& rarity)
{
    json requirements = json::array();
    for (int evo = 0; evo < Rules::EvolutionLevels; ++evo) {
        json levels = json::array();
        // The inner list is as long as MaxLevel(evo) and can differ between evolutions. With a
        // maximum of 10 it would hold levels 0 to 9; the maximum itself has no entry.
        for (int level = 0; level < Rules::MaxLevel(evo); ++level)
            levels.push_back({ { "totalExperience", Rules::ExperienceThreshold(rarity, evo, level).ToJson() },
                { "levelUpFurPrice", Rules::LevelUpPrice(rarity, evo, level).ToJson() } });
        requirements.push_back(std::move(levels));
    }
    // Stays null when the rule has no creation part, so the member is present for every rarity;
    // sacrifice below works the same way.
    json creation = nullptr;
    if (rarity.creation)
        creation = { { "essentialPrice", rarity.creation->essentialPrice }, { "essentialCurrency", rarity.creation->essentialCurrency },
            { "furPrice", rarity.creation->furPrice } };
    json sacrifice = nullptr;
    if (rarity.sacrifice)
        sacrifice = { { "rewardEssentialCurrency", rarity.sacrifice->rewardEssentialCurrency }, { "furPrice", rarity.sacrifice->furPrice },
            { "minReward", rarity.sacrifice->minReward }, { "maxReward", rarity.sacrifice->maxReward } };
    return {
        { "name", rarity.name },
        { "requirementsByEvo", std::move(requirements) },
        { "feedingPriceInFur", rarity.feedingPriceInFur },
        { "creationOnAltarCost", std::move(creation) },
        { "evoPriceInFur", rarity.evoPriceInFur },
        { "sacrificeInfo", std::move(sacrifice) },
    };
}

// Answers with a hero's wire form as its one writer wrote it.
json HeroAnswer(RestCall& call, Game::Hero const& hero)
{
    call.rawData = HeroStore::WireJson(hero);
    return json();
}

} // namespace

void AddHeroEndpoints(RestApi& api)
{
    api.Add("/api/v1/heroes/list-server", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        // The cache is shared by all players, so the user id in the key is what keeps their lists
        // apart.
        std::string key = "heroes/" + call.userId;
        // The cache pointer may be null, in which case the list is built from the database on
        // every call. A hit skips that work and goes out as stored.
        if (call.cache)
            if (auto cached = call.cache->Find(key, tx.Generation())) {
                call.rawData = std::move(*cached);
                return json();
            }
        auto heroes = HeroStore::List(tx, call.userId);
        std::string text;
        // Reserves about 400 characters a hero, so 100 heroes ask for 40016. This only saves
        // reallocations; longer heroes still fit because the string grows.
        text.reserve(heroes.size() * 400 + 16);
        text.append("{\"heroes\":[");
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (i)
                text.push_back(',');
            HeroStore::AppendJson(text, heroes[i]);
        }
        text.append("]}");
        // The tag comes from the same transaction that read the heroes, so text and generation
        // belong together. Storing copies the text and must come before the move below, which
        // leaves it without its contents.
        if (call.cache)
            call.cache->Store(key, tx.Generation(), text);
        call.rawData = std::move(text);
        return json();
    });

    api.Add("/api/v1/heroes/find", Access::Player, Mode::Read,
        [](RestCall& call, Storage::Transaction& tx) { return HeroAnswer(call, HeroStore::Require(tx, call.userId, call.Guid("id"))); });

    api.Add("/api/v1/heroes/list-names", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json names = json::array();
        // A column name cannot be a bound parameter, so it is joined into the SQL. It comes from
        // the fixed array above, never from request text. The language's numeric value is the
        // index, so the array must keep the order of Rules::Language and grow with it.
        auto rows = tx.Query(
            std::string("SELECT name, race, rarity, ") + TitleColumns[static_cast<int>(call.language)] + " FROM hero_names ORDER BY ord");
        while (rows.Next())
            names.push_back(
                { { "name", rows->Text(0) }, { "race", rows->Text(1) }, { "rarity", rows->Text(2) }, { "title", rows->Text(3) } });
        return names;
    });

    api.Add("/api/v1/heroes/list-abilities", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json abilities = json::array();
        // One index picks both title and description, so the two column arrays must list the
        // languages in the same order.
        int language = static_cast<int>(call.language);
        auto rows = tx.Query(
            std::string("SELECT name, ") + TitleColumns[language] + ", " + DescriptionColumns[language] + " FROM abilities ORDER BY ord");
        while (rows.Next())
            abilities.push_back({ { "name", rows->Text(0) }, { "title", rows->Text(1) }, { "description", rows->Text(2) } });
        return abilities;
    });

    api.Add("/api/v1/heroes/offer-up-sacrifice", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        // The lease is held from here until the answer is built, so it covers the whole of
        // Sacrifice.
        auto random = call.Economy();
        auto outcome = HeroGrowth::Sacrifice(tx, call.userId, call.Guid("assetId"), *random);
        return json { { "reward", outcome.reward }, { "currency", outcome.currency } };
    });

    api.Add("/api/v1/heroes/create-asset-on-altar", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        auto random = call.Economy();
        return HeroAnswer(call, HeroGrowth::CreateOnAltar(tx, call.userId, call.Text("rarity"), *random));
    });

    api.Add("/api/v1/heroes/perform-evolution", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        // Read in order, so a malformed body is always refused for its first bad member.
        std::string heroId = call.Guid("evolvingAssetId");
        std::string firstId = call.Guid("sacrificeAsset1Id");
        std::string secondId = call.Guid("sacrificeAsset2Id");
        return HeroAnswer(call, HeroGrowth::Evolve(tx, call.userId, heroId, firstId, secondId));
    });

    api.Add("/api/v1/heroes/feed-it", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        // Both ids are read into locals first, because the order in which arguments of a single
        // call are evaluated is not fixed; this way a bad assetId is always reported before a bad
        // sacrificeId.
        std::string heroId = call.Guid("assetId");
        std::string foodId = call.Guid("sacrificeId");
        auto fed = HeroGrowth::Feed(tx, call.userId, heroId, foodId);
        return json { { "stats", HeroStore::StatsJson(fed.stats) }, { "rewardExperience", fed.experience.ToJson() } };
    });

    api.Add("/api/v1/assets/list-rarities", Access::Player, Mode::Read, [](RestCall&, Storage::Transaction&) {
        json rarities = json::array();
        // Built afresh on each call from the rules alone; the transaction is not used.
        for (auto const& rarity : Rules::RarityRules())
            rarities.push_back(RarityJson(rarity));
        return rarities;
    });

    api.Add("/api/v1/assets/hero-level-up", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string heroId = call.Guid("assetId");
        // Leaving levelsCount out means one level. The range is checked on the 64-bit value before
        // the cast to int: 4294967297 is refused here, whereas cut to 32 bits it would pass as 1.
        std::int64_t levels = call.OptionalInteger("levelsCount").value_or(1);
        if (levels < 1 || levels > 100)
            throw BadRequest("\"levelsCount\" must be between 1 and 100.");
        auto levelled = HeroGrowth::LevelUp(tx, call.userId, heroId, static_cast<int>(levels));
        return json { { "newStats", HeroStore::StatsJson(levelled.stats) }, { "furCost", levelled.furCost.ToJson() } };
    });

    api.Add("/api/v1/teams/list", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json teams = json::array();
        for (auto const& team : Game::TeamStore::List(tx, call.userId))
            teams.push_back(Game::TeamStore::ToJson(team));
        return teams;
    });

    api.Add("/api/v1/teams/set", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string teamId = call.Guid("teamId");
        // A missing name is passed on as an empty string and missing assetIds as an empty list.
        // GuidList keeps the order and any duplicates of the body, so Set receives the ids just as
        // they were sent, in normalized form.
        auto team = Game::TeamStore::Set(tx, call.userId, teamId, call.OptionalText("name").value_or(""), call.GuidList("assetIds"));
        return Game::TeamStore::ToJson(team);
    });
}

} // namespace Realm::Api
