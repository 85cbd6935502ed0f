// StarterKit: deterministic starting collection, so every new player (and the demo) begins alike.
#include "realm/game/StarterKit.h"

#include "realm/game/HeroStore.h"
#include "realm/game/Ledger.h"
#include "realm/game/Packages.h"
#include "realm/game/TeamStore.h"
#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

namespace Realm::Game {

// Gives a new player a fixed collection and fills a new database with the catalogue. Provision
// opens accounts before crediting them, creates the teams, then the heroes, and last puts the
// first ten heroes into two teams. No random source is used, so players differ just in their ids.
// SeedCatalogue copies hero names and abilities from the rules into tables and ends with the
// packages.
void StarterKit::Provision(Storage::Transaction& tx, std::string const& userId)
{
    Ledger::OpenAccounts(tx, userId);
    for (auto const& balance : Rules::StartingBalances())
        Ledger::Credit(tx, userId, AccountKind::Main, balance.currency, Amount::Whole(balance.amount));
    TeamStore::CreateTeams(tx, userId);

    // Every name once, then the common ones again: all races and rarities, a few twins to evolve.
    auto const& names = Rules::HeroNames();
    // Kept in creation order, because the team slices below select heroes by position.
    std::vector<std::string> ids;
    for (int i = 0; i < Rules::StartingHeroes; ++i) {
        // Wraps round to the first name once the list is used up.
        auto const& entry = names[static_cast<size_t>(i) % names.size()];
        auto const& rarity = *Rules::FindRarity(entry.rarity);
        // Gives level 1 for even i and level 4 for odd i: i = 1 gives 1 + 3, i = 2 gives 1 + 6 % 6
        // = 1.
        int level = 1 + (i * 3) % 6;
        Amount experience = Rules::ExperienceThreshold(rarity, 0, level - 1) + Amount::Whole(i * 7);
        // Heroes 3, 10 and 17 of the twenty get the bonus multiplier.
        double multiplier = i % 7 == 3 ? Rules::BirthBonusMultiplier : 1.0;
        ids.push_back(
            HeroStore::Create(tx, userId, entry.name, entry.race, entry.ability, entry.rarity, multiplier, 0, level, experience).id);
    }
    // The list is ordered by team number, so the first two entries are teams 1 and 2. The slices
    // need at least ten heroes.
    auto teams = TeamStore::List(tx, userId);
    TeamStore::Set(tx, userId, teams[0].id, teams[0].name, { ids.begin(), ids.begin() + 5 });
    TeamStore::Set(tx, userId, teams[1].id, teams[1].name, { ids.begin() + 5, ids.begin() + 10 });
}

void StarterKit::SeedCatalogue(Storage::Transaction& tx)
{
    {
        // One row in hero_names counts as fully seeded, so later additions to the rules don't
        // reach an existing database this way.
        auto seeded = tx.Query("SELECT 1 FROM hero_names LIMIT 1");
        if (seeded.Next())
            return;
    }
    int order = 0;
    for (auto const& entry : Rules::HeroNames())
        tx.Execute("INSERT INTO hero_names (name, race, rarity, ability, ord, title_en, title_ru, title_zhs, title_zht) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
            entry.name, entry.race, entry.rarity, entry.ability, order++, entry.title.en, entry.title.ru, entry.title.zhs, entry.title.zht);
    order = 0;
    for (auto const& ability : Rules::Abilities())
        tx.Execute("INSERT INTO abilities (name, ord, title_en, title_ru, title_zhs, title_zht, description_en, description_ru, "
                   "description_zhs, description_zht) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
            ability.name, order++, ability.title.en, ability.title.ru, ability.title.zhs, ability.title.zht, ability.description.en,
            ability.description.ru, ability.description.zhs, ability.description.zht);
    // Has no check of its own and makes new ids on each call; the early return above is what
    // prevents duplicate packages.
    Packages::Seed(tx);
}

} // namespace Realm::Game
