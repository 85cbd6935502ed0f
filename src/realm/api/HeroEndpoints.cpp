// Hero, asset and team endpoints: the collection, the catalogue, rarity rules and hero growth.
#include "realm/api/RestApi.h"

#include "realm/api/ResponseCache.h"

#include "realm/game/Dice.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/HeroStore.h"
#include "realm/game/Ledger.h"
#include "realm/game/Packages.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/GameRules.h"

#include <array>

namespace Realm::Api {

using Game::AccountKind;
using Game::GameRefusal;
using Game::Hero;
using Game::HeroStore;
using Game::Ledger;
using nlohmann::json;

namespace {

constexpr std::array<char const*, 4> TitleColumns { "title_en", "title_ru", "title_zhs", "title_zht" };
constexpr std::array<char const*, 4> DescriptionColumns { "description_en", "description_ru", "description_zhs", "description_zht" };

json RarityJson(Rules::RarityRule const& rarity)
{
    json requirements = json::array();
    for (int evo = 0; evo < Rules::EvolutionLevels; ++evo) {
        json levels = json::array();
        for (int level = 0; level < Rules::MaxLevel(evo); ++level)
            levels.push_back({ { "totalExperience", Rules::ExperienceThreshold(rarity, evo, level).ToJson() },
                { "levelUpFurPrice", Rules::LevelUpPrice(rarity, evo, level).ToJson() } });
        requirements.push_back(std::move(levels));
    }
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

// A hero that is away, or (for consumption) in any team, cannot be used.
void RequireFree(Hero const& hero)
{
    if (hero.lockReason)
        throw GameRefusal("hero_locked", "The hero is away on an expedition.");
}

Rules::Stats LevelUp(Storage::Transaction& tx, std::string const& userId, Hero& hero, int levels, Amount& furCost)
{
    RequireFree(hero);
    auto const& rarity = hero.Rarity();
    int maxLevel = Rules::MaxLevel(hero.evoLevel);
    for (int i = 0; i < levels; ++i) {
        if (hero.level >= maxLevel)
            throw GameRefusal("max_level", "The hero is at the last level of its evolution level; it can only evolve.");
        Amount needed = Rules::ExperienceThreshold(rarity, hero.evoLevel, hero.level);
        if (hero.experience < needed)
            throw GameRefusal("not_enough_experience",
                "The hero needs " + needed.ToString() + " experience for the next level and has " + hero.experience.ToString() + ".");
        Amount price = Rules::LevelUpPrice(rarity, hero.evoLevel, hero.level);
        Ledger::Debit(tx, userId, AccountKind::Main, "FUR", price);
        furCost = furCost + price;
        ++hero.level;
    }
    HeroStore::Save(tx, hero);
    return hero.Stats();
}

} // namespace

void AddHeroEndpoints(RestApi& api)
{
    api.Add("/api/v1/heroes/list-server", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        std::string key = "heroes/" + call.userId;
        if (call.cache)
            if (auto cached = call.cache->Find(key, tx.Generation())) {
                call.rawData = std::move(*cached);
                return json();
            }
        auto heroes = HeroStore::List(tx, call.userId);
        std::string text;
        text.reserve(heroes.size() * 400 + 16);
        text.append("{\"heroes\":[");
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (i)
                text.push_back(',');
            HeroStore::AppendJson(text, heroes[i]);
        }
        text.append("]}");
        if (call.cache)
            call.cache->Store(key, tx.Generation(), text);
        call.rawData = std::move(text);
        return json();
    });

    api.Add("/api/v1/heroes/find", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        return HeroStore::ToJson(HeroStore::Require(tx, call.userId, call.Guid("id")));
    });

    api.Add("/api/v1/heroes/list-names", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json names = json::array();
        auto rows = tx.Query(std::string("SELECT name, race, rarity, ") + TitleColumns[static_cast<int>(call.language)]
            + " FROM hero_names ORDER BY ord");
        while (rows.Next())
            names.push_back({ { "name", rows->Text(0) }, { "race", rows->Text(1) }, { "rarity", rows->Text(2) }, { "title", rows->Text(3) } });
        return names;
    });

    api.Add("/api/v1/heroes/list-abilities", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json abilities = json::array();
        int language = static_cast<int>(call.language);
        auto rows = tx.Query(std::string("SELECT name, ") + TitleColumns[language] + ", " + DescriptionColumns[language]
            + " FROM abilities ORDER BY ord");
        while (rows.Next())
            abilities.push_back({ { "name", rows->Text(0) }, { "title", rows->Text(1) }, { "description", rows->Text(2) } });
        return abilities;
    });

    api.Add("/api/v1/heroes/offer-up-sacrifice", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        Hero hero = HeroStore::Require(tx, call.userId, call.Guid("assetId"));
        RequireFree(hero);
        if (HeroStore::TeamOf(tx, hero.id))
            throw GameRefusal("hero_in_team", "The hero is in a team; take it out first.");
        auto const& rarity = hero.Rarity();
        if (!rarity.sacrifice)
            throw GameRefusal("cannot_sacrifice", "Heroes of this rarity cannot be sacrificed.");
        Ledger::Debit(tx, call.userId, AccountKind::Main, "FUR", Amount::Whole(rarity.sacrifice->furPrice));
        HeroStore::Delete(tx, hero.id);
        auto dice = Game::Dice::Fresh();
        int reward = dice.Between(rarity.sacrifice->minReward, rarity.sacrifice->maxReward);
        Ledger::Credit(tx, call.userId, AccountKind::Main, rarity.sacrifice->rewardEssentialCurrency, Amount::Whole(reward));
        return json { { "reward", reward }, { "currency", rarity.sacrifice->rewardEssentialCurrency } };
    });

    api.Add("/api/v1/heroes/create-asset-on-altar", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string rarityName = call.Text("rarity");
        auto const* rarity = Rules::FindRarity(rarityName);
        if (!rarity)
            throw GameRefusal("unknown_rarity", "There is no rarity \"" + rarityName + "\".");
        if (!rarity->creation)
            throw GameRefusal("cannot_create", "Heroes of this rarity cannot be created at the altar.");
        Ledger::Debit(tx, call.userId, AccountKind::Main, rarity->creation->essentialCurrency, Amount::Whole(rarity->creation->essentialPrice));
        Ledger::Debit(tx, call.userId, AccountKind::Main, "FUR", Amount::Whole(rarity->creation->furPrice));
        auto dice = Game::Dice::Fresh();
        return HeroStore::ToJson(Game::Packages::CreateOfRarity(tx, call.userId, rarity->name, dice));
    });

    api.Add("/api/v1/heroes/perform-evolution", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string heroId = call.Guid("evolvingAssetId");
        std::string firstId = call.Guid("sacrificeAsset1Id");
        std::string secondId = call.Guid("sacrificeAsset2Id");
        if (heroId == firstId || heroId == secondId || firstId == secondId)
            throw GameRefusal("duplicate_hero", "Evolution takes three different heroes.");
        Hero hero = HeroStore::Require(tx, call.userId, heroId);
        RequireFree(hero);
        int maxLevel = Rules::MaxLevel(hero.evoLevel);
        if (hero.evoLevel + 1 >= Rules::EvolutionLevels)
            throw GameRefusal("max_evolution", "The hero is at its last evolution level.");
        if (hero.level != maxLevel)
            throw GameRefusal("level_too_low", "Only a hero at level " + std::to_string(maxLevel) + " can evolve.");
        for (auto const& id : { firstId, secondId }) {
            Hero material = HeroStore::Require(tx, call.userId, id);
            RequireFree(material);
            if (material.name != hero.name || material.race != hero.race || material.rarity != hero.rarity
                || material.multiplier != hero.multiplier || material.evoLevel != hero.evoLevel || material.level != maxLevel)
                throw GameRefusal("materials_do_not_match",
                    "Evolution takes two heroes identical to this one, at level " + std::to_string(maxLevel) + ".");
            if (HeroStore::TeamOf(tx, id))
                throw GameRefusal("material_in_team", "One of the heroes is in a team.");
        }
        Ledger::Debit(tx, call.userId, AccountKind::Main, "FUR", Amount::Whole(hero.Rarity().evoPriceInFur));
        HeroStore::Delete(tx, firstId);
        HeroStore::Delete(tx, secondId);
        hero.evoLevel += 1;
        hero.level = 1;
        HeroStore::Save(tx, hero);
        return HeroStore::ToJson(HeroStore::Require(tx, call.userId, hero.id));
    });

    api.Add("/api/v1/heroes/feed-it", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string heroId = call.Guid("assetId");
        std::string foodId = call.Guid("sacrificeId");
        if (heroId == foodId)
            throw GameRefusal("duplicate_hero", "A hero cannot be fed to itself.");
        Hero hero = HeroStore::Require(tx, call.userId, heroId);
        Hero food = HeroStore::Require(tx, call.userId, foodId);
        RequireFree(hero);
        RequireFree(food);
        if (HeroStore::TeamOf(tx, food.id))
            throw GameRefusal("hero_in_team", "The hero to be consumed is in a team; take it out first.");
        if (hero.level >= Rules::MaxLevel(hero.evoLevel))
            throw GameRefusal("max_level", "A hero at its last level cannot be fed.");
        Amount gained = Rules::FeedValue(food.Rarity(), food.evoLevel, food.level, food.experience);
        Ledger::Debit(tx, call.userId, AccountKind::Main, "FUR", Amount::Whole(hero.Rarity().feedingPriceInFur));
        HeroStore::Delete(tx, food.id);
        hero.experience = hero.experience + gained;
        HeroStore::Save(tx, hero);
        return json { { "stats", HeroStore::StatsJson(hero.Stats()) }, { "rewardExperience", gained.ToJson() } };
    });

    api.Add("/api/v1/assets/list-rarities", Access::Player, Mode::Read, [](RestCall&, Storage::Transaction&) {
        json rarities = json::array();
        for (auto const& rarity : Rules::RarityRules())
            rarities.push_back(RarityJson(rarity));
        return rarities;
    });

    api.Add("/api/v1/assets/hero-level-up", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        Hero hero = HeroStore::Require(tx, call.userId, call.Guid("assetId"));
        std::int64_t levels = call.OptionalInteger("levelsCount").value_or(1);
        if (levels < 1 || levels > 100)
            throw BadRequest("\"levelsCount\" must be between 1 and 100.");
        Amount furCost;
        Rules::Stats stats = LevelUp(tx, call.userId, hero, static_cast<int>(levels), furCost);
        return json { { "newStats", HeroStore::StatsJson(stats) }, { "furCost", furCost.ToJson() } };
    });

    api.Add("/api/v1/teams/list", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json teams = json::array();
        for (auto const& team : Game::TeamStore::List(tx, call.userId))
            teams.push_back(Game::TeamStore::ToJson(team));
        return teams;
    });

    api.Add("/api/v1/teams/set", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string teamId = call.Guid("teamId");
        auto team = Game::TeamStore::Set(tx, call.userId, teamId, call.OptionalText("name").value_or(""), call.GuidList("assetIds"));
        return Game::TeamStore::ToJson(team);
    });
}

} // namespace Realm::Api
