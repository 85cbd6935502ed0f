// HeroGrowth: checks of the heroes involved, then the rules' decision booked.
#include "realm/game/HeroGrowth.h"

#include "realm/game/GameRefusal.h"
#include "realm/game/Ledger.h"
#include "realm/game/Packages.h"

namespace Realm::Game {

namespace {

// A hero that is away cannot be used.
void RequireFree(Hero const& hero)
{
    // The reason is set when the hero is read, while its team has an expedition with collected =
    // 0. A hero whose expedition has ended but is not yet collected therefore still counts as
    // away.
    if (hero.lockReason)
        throw GameRefusal("hero_locked", "The hero is away on an expedition.");
}

} // namespace

// The plan is made from the hero as stored, then paid, then written. Stats are worked out after
// the new level is set, so the answer shows the hero as it is now.
HeroGrowth::LevelledUp HeroGrowth::LevelUp(Storage::Transaction& tx, std::string const& userId, std::string const& heroId, int levels)
{
    Hero hero = HeroStore::Require(tx, userId, heroId);
    RequireFree(hero);
    Rules::LevelUpPlan plan = Rules::PlanLevelUp(hero.Rarity(), hero.Facts(), levels);
    // Each price is its own debit with its own balance event. With 5 FUR and prices 3 and 4, the
    // first debit leaves 2 and the second is refused; the 3 come back only if the caller rolls the
    // transaction back.
    for (Amount price : plan.prices)
        Ledger::Debit(tx, userId, AccountKind::Main, "FUR", price);
    hero.level = plan.newLevel;
    HeroStore::Save(tx, hero);
    return { hero.Stats(), plan.FurCost() };
}

HeroGrowth::Fed HeroGrowth::Feed(Storage::Transaction& tx, std::string const& userId, std::string const& heroId, std::string const& foodId)
{
    if (heroId == foodId)
        throw GameRefusal("duplicate_hero", "A hero cannot be fed to itself.");
    Hero hero = HeroStore::Require(tx, userId, heroId);
    Hero food = HeroStore::Require(tx, userId, foodId);
    RequireFree(hero);
    RequireFree(food);
    // The hero that gains experience may stay in its team, the consumed one may not: Delete also
    // removes the membership row, which would silently leave the team a member short.
    if (HeroStore::TeamOf(tx, food.id))
        throw GameRefusal("hero_in_team", "The hero to be consumed is in a team; take it out first.");
    Rules::Feeding feeding = Rules::PlanFeeding(hero.Rarity(), hero.Facts(), food.Rarity(), food.Facts());
    Ledger::Debit(tx, userId, AccountKind::Main, "FUR", feeding.furPrice);
    HeroStore::Delete(tx, food.id);
    // Feeding adds experience and leaves the level alone; levels change in LevelUp and Evolve.
    hero.experience = hero.experience + feeding.experience;
    HeroStore::Save(tx, hero);
    return { hero.Stats(), feeding.experience };
}

Hero HeroGrowth::Evolve(
    Storage::Transaction& tx, std::string const& userId, std::string const& heroId, std::string const& firstId, std::string const& secondId)
{
    if (heroId == firstId || heroId == secondId || firstId == secondId)
        throw GameRefusal("duplicate_hero", "Evolution takes three different heroes.");
    Hero hero = HeroStore::Require(tx, userId, heroId);
    RequireFree(hero);
    // Priced before evoLevel is raised below, so the player pays the price of the present
    // evolution level.
    Amount price = Rules::EvolutionPrice(hero.Rarity(), hero.Facts());
    for (auto const& id : { firstId, secondId }) {
        Hero material = HeroStore::Require(tx, userId, id);
        RequireFree(material);
        Rules::CheckEvolutionMaterial(hero.Facts(), material.Facts());
        if (HeroStore::TeamOf(tx, id))
            throw GameRefusal("material_in_team", "One of the heroes is in a team.");
    }
    Ledger::Debit(tx, userId, AccountKind::Main, "FUR", price);
    HeroStore::Delete(tx, firstId);
    HeroStore::Delete(tx, secondId);
    // Evolution goes up one step and the level is set back to the fixed starting level; experience
    // and multiplier carry over unchanged.
    hero.evoLevel += 1;
    hero.level = Rules::EvolvedLevel;
    HeroStore::Save(tx, hero);
    return HeroStore::Require(tx, userId, hero.id);
}

Rules::SacrificeOutcome HeroGrowth::Sacrifice(
    Storage::Transaction& tx, std::string const& userId, std::string const& heroId, Rules::SeededRandom& random)
{
    Hero hero = HeroStore::Require(tx, userId, heroId);
    RequireFree(hero);
    if (HeroStore::TeamOf(tx, hero.id))
        throw GameRefusal("hero_in_team", "The hero is in a team; take it out first.");
    // The outcome is decided before anything is paid, because it carries the price as well as the
    // reward and its currency.
    Rules::SacrificeOutcome outcome = Rules::Sacrifice(hero.Rarity(), random);
    Ledger::Debit(tx, userId, AccountKind::Main, "FUR", outcome.furPrice);
    HeroStore::Delete(tx, hero.id);
    // The reward is a whole number, so it is turned into an Amount here; a reward of zero would
    // book nothing and announce nothing.
    Ledger::Credit(tx, userId, AccountKind::Main, outcome.currency, Amount::Whole(outcome.reward));
    return outcome;
}

Hero HeroGrowth::CreateOnAltar(Storage::Transaction& tx, std::string const& userId, std::string const& rarity, Rules::SeededRandom& random)
{
    Rules::CreationCost const& cost = Rules::CreationCostOf(rarity);
    // Two currencies are paid in turn. If the FUR is short, the essential currency has already
    // been taken inside the transaction, and the rollback gives it back.
    Ledger::Debit(tx, userId, AccountKind::Main, cost.essentialCurrency, Amount::Whole(cost.essentialPrice));
    Ledger::Debit(tx, userId, AccountKind::Main, "FUR", Amount::Whole(cost.furPrice));
    return Packages::CreateOfRarity(tx, userId, Rules::FindRarity(rarity)->name, random);
}

} // namespace Realm::Game
