// RealmBattleBook: session rows to battles, outcomes to rewards.
#include "realm/hubs/RealmBattleBook.h"

#include "realm/common/Clock.h"
#include "realm/game/HeroStore.h"
#include "realm/game/Ledger.h"
#include "realm/game/PveSessions.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/BattleRules.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"
#include "realm/storage/Database.h"

#include <nlohmann/json.hpp>

namespace Realm::Hubs {

using nlohmann::json;

namespace {

// The battle's seed follows from its session, so a session replays the same way; its enemies
// are drawn from a source seeded from it too.
std::uint64_t SeedOf(const std::string& text)
{
    // The result depends on each byte and its position, and the product wraps at 64 bits, which is
    // defined for unsigned numbers. Changing either constant gives a stored session another seed,
    // and so another battle when it is loaded again.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// AssetId ties a fighter back to its hero: PveHub::End copies it into the outcome, and Book looks
// the hero up by it. The fighter starts at full health.
Battle::Fighter FighterOf(const Game::Hero& hero)
{
    const Rules::Stats stats = hero.Stats();
    Battle::Fighter f;
    f.AssetId = hero.id;
    f.Name = hero.name;
    f.Race = hero.race;
    f.Stats = { stats.level, stats.attack, stats.health, stats.recovery };
    f.Ability = hero.ability;
    f.EvoLevel = hero.evoLevel;
    f.Multiplier = hero.multiplier;
    f.Rarity = hero.rarity;
    f.CurrentHealth = stats.health;
    return f;
}

// Mixed into the battle's seed so that the enemy draw does not start from the same number as the
// battle.
constexpr std::uint64_t EnemySeedSalt = 0x5eedull;

// Takes one draw per enemy and may pick the same entry twice. The same seed gives the same enemies
// as long as the catalogue keeps its entries and their order. An empty catalogue gives no enemies,
// and Below is then not called.
std::vector<Battle::Fighter> EnemiesFor(const Rules::PveDifficulty& difficulty, Rules::SeededRandom& random)
{
    const auto& names = Rules::HeroNames();
    std::vector<Battle::Fighter> enemies;
    for (int i = 0; i < Rules::EnemyCount && !names.empty(); ++i) {
        const auto& entry = names[static_cast<std::size_t>(random.Below(static_cast<int>(names.size())))];
        Battle::Fighter f;
        f.Name = entry.name;
        f.Race = entry.race;
        f.Ability = entry.ability;
        f.Rarity = entry.rarity;
        const double power = difficulty.recommendedCommandPower;
        f.Stats = { 1, Rules::EnemyAttack(power), Rules::EnemyHealth(power), 0 };
        f.CurrentHealth = f.Stats.Health;
        enemies.push_back(f);
    }
    return enemies;
}

} // namespace

std::optional<PveSessionSpec> RealmBattleBook::Load(const std::string& token)
{
    return _db.Write([&](Storage::Transaction& tx) -> std::optional<PveSessionSpec> {
        auto session = Game::PveSessions::FindByToken(tx, token);
        // A running session is accepted too, so a hub that does not hold it can load it again; the
        // battle then starts afresh from the same seed. Won and lost sessions are refused, so a
        // booked token does not reopen.
        if (!session || (session->status != "created" && session->status != "running"))
            return std::nullopt;
        const auto* difficulty = Rules::FindPveDifficulty(session->difficulty);
        if (!difficulty)
            return std::nullopt;
        PveSessionSpec spec;
        spec.SessionId = session->id;
        spec.UserId = session->userId;
        spec.TeamId = session->teamId;
        spec.Difficulty = session->difficulty;
        spec.Setup.Seed = SeedOf(session->id);
        // Heroes that are not found are skipped: a team of five with one missing fights with four,
        // and those behind the gap move up a place.
        for (const auto& heroId : Game::TeamStore::Require(tx, session->userId, session->teamId).heroIds)
            if (auto hero = Game::HeroStore::Find(tx, session->userId, heroId))
                spec.Setup.PlayerArmy.push_back(FighterOf(*hero));
        if (spec.Setup.PlayerArmy.empty())
            return std::nullopt;
        Rules::SeededRandom random(spec.Setup.Seed ^ EnemySeedSalt);
        spec.Setup.EnemyArmy = EnemiesFor(*difficulty, random);
        spec.Rewards = { difficulty->wonAssetExperience, difficulty->loseAssetExperience, difficulty->wonReward, session->multiplier,
            Rules::NewHeroChance };
        // Reached only once the battle's setup is complete, so the early returns above leave the
        // status as it was.
        tx.Execute("UPDATE pve_sessions SET status = 'running' WHERE id = ?1", session->id);
        return spec;
    });
}

void RealmBattleBook::Book(const PveOutcome& outcome)
{
    _db.Write([&](Storage::Transaction& tx) {
        json userSums = json::array(), assetSums = json::array(), assets = json::array();
        // Each hero gets the full amount, not a share: 100 for three heroes hands out 300. A value
        // FromDouble gives nothing for becomes the default Amount.
        const Amount experience = Amount::FromDouble(outcome.Reward.ExperiencePerHero).value_or(Amount());
        for (const auto& heroId : outcome.HeroAssetIds)
            if (auto hero = Game::HeroStore::Find(tx, outcome.UserId, heroId)) {
                hero->experience = hero->experience + experience;
                Game::HeroStore::Save(tx, *hero);
                assetSums.push_back({ { "sum", { { "currency", "EXP" }, { "sum", experience.ToJson() } } }, { "assetId", hero->id } });
            }
        const Amount paws = Amount::FromDouble(outcome.Reward.Paws).value_or(Amount());
        if (paws > Amount()) {
            Game::Ledger::Credit(tx, outcome.UserId, Game::AccountKind::Chest, "PVE", paws);
            userSums.push_back({ { "currency", "PVE" }, { "sum", paws.ToJson() } });
        }
        const auto& names = Rules::HeroNames();
        if (outcome.Reward.NewHero && outcome.Reward.NewHeroEntry < names.size()) {
            const auto& entry = names[outcome.Reward.NewHeroEntry];
            const auto hero = Game::HeroStore::Create(
                tx, outcome.UserId, entry.name, entry.race, entry.ability, entry.rarity, outcome.Reward.NewHeroMultiplier, 0, 1, Amount());
            assets.push_back(hero.id);
        }
        const json reward = { { "userSums", userSums }, { "assetSums", assetSums }, { "assets", assets } };
        // Written in the same transaction as the rewards, so status and payouts change together.
        // The stored words differ from the battle's: "win" becomes "won", and anything else
        // "lost".
        tx.Execute("UPDATE pve_sessions SET status = ?1, reward = ?2, ended_utc = ?3 WHERE id = ?4",
            std::string(outcome.Result == "win" ? "won" : "lost"), reward.dump(), _clock.NowSeconds(), outcome.SessionId);
    });
}

} // namespace Realm::Hubs
