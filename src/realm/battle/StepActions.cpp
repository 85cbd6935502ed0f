// StepActions: damage, healing, guards and the ability effects.
#include "realm/battle/StepActions.h"

#include "realm/battle/Ability.h"
#include "realm/rules/BattleRules.h"

#include <algorithm>
#include <array>

namespace Realm::Battle {
namespace {

using Rules::Scaled;

bool AllDead(const std::vector<Fighter>& army)
{
    // An empty army counts as dead, because none_of is true for an empty range.
    return std::none_of(army.begin(), army.end(), [](const Fighter& f) { return f.Alive(); });
}

// The living fighter with the lowest health, first by position among equals; -1 when none lives.
int Weakest(const std::vector<Fighter>& army)
{
    // `best` holds a fighter's Index and is also used to subscript the army, so each Index must
    // equal the fighter's position in its vector.
    int best = -1;
    for (const auto& f : army)
        if (f.Alive() && (best < 0 || f.CurrentHealth < army[best].CurrentHealth))
            best = f.Index;
    return best;
}

} // namespace

// The sides keep pointers to the caller's armies, so strikes and heals change those fighters
// directly and both vectors must outlive this object. Guards and actions gather in it for one
// turn, so each step needs a new one.
StepActions::StepActions(std::vector<Fighter>& player, std::vector<Fighter>& enemies, const ColourTable& colours, int turn)
    : _playerSide { &player, true, false, std::vector<bool>(player.size()) }
    , _enemySide { &enemies, false, false, std::vector<bool>(enemies.size()) }
    , _colours(colours)
    , _turn(turn)
{
}

bool StepActions::Over() const
{
    return AllDead(*_playerSide.Army) || AllDead(*_enemySide.Army);
}

std::optional<std::string> StepActions::Outcome() const
{
    // The enemies are tested first, so the result is a win if both armies are dead.
    if (AllDead(*_enemySide.Army))
        return "win";
    if (AllDead(*_playerSide.Army))
        return "lose";
    return std::nullopt;
}

// A choice that is out of range or already dead is not an error; it falls back to the weakest
// living enemy, or to -1 when none lives.
int StepActions::PlayerTarget(int chosen) const
{
    const auto& enemies = *_enemySide.Army;
    if (chosen >= 0 && chosen < static_cast<int>(enemies.size()) && enemies[chosen].Alive())
        return chosen;
    return Weakest(enemies);
}

// An enemy faces the hero at its own position. Enemy 4 against a team of three has nobody opposite
// and turns to the weakest living hero.
int StepActions::EnemyTarget(int enemyIndex) const
{
    const auto& player = *_playerSide.Army;
    if (enemyIndex < static_cast<int>(player.size()) && player[enemyIndex].Alive())
        return enemyIndex;
    return Weakest(player);
}

int StepActions::TargetOf(bool isPlayer, int index, int chosenEnemy) const
{
    return isPlayer ? PlayerTarget(chosenEnemy) : EnemyTarget(index);
}

// `target` must be a real position, since it subscripts the army unchecked; callers either test
// for -1 or know from Over() that somebody still lives.
void StepActions::Strike(bool isPlayer, int index, int target, int amount, double multiplier, bool usedAbility)
{
    Side& foes = Foes(isPlayer);
    Fighter& victim = (*foes.Army)[target];
    int damage = amount;
    // Dodging wins over the shield, which reduces damage for its whole side.
    if (foes.Dodging[target])
        damage = 0;
    else if (foes.Shielded)
        damage = Rules::ShieldedDamage(damage);
    // Caps the damage at the health left, so health stops at 0 and the action shows what was
    // really lost: 50 against 30 health is recorded as -30. A dodged strike is still recorded,
    // with a change of 0.
    damage = std::min(damage, victim.CurrentHealth);
    victim.CurrentHealth -= damage;
    _actions.push_back({ isPlayer, index, !isPlayer, target, multiplier, -damage, victim.CurrentHealth, usedAbility });
}

int StepActions::Heal(bool isPlayer, int index, int target, int amount, double multiplier, bool usedAbility)
{
    Fighter& f = (*Own(isPlayer).Army)[target];
    // Heals the missing health, but no more than `amount`, which must not be negative. At 80 of
    // 100 health an amount of 50 heals 20; at full health nothing is healed and no action is
    // recorded.
    const int healed = std::clamp(f.Stats.Health - f.CurrentHealth, 0, amount);
    if (healed == 0)
        return 0;
    f.CurrentHealth += healed;
    _actions.push_back({ isPlayer, index, isPlayer, target, multiplier, healed, f.CurrentHealth, usedAbility });
    return healed;
}

void StepActions::Fire(bool isPlayer, int index, int chosenEnemy)
{
    std::vector<Fighter>& own = *Own(isPlayer).Army;
    std::vector<Fighter>& foes = *Foes(isPlayer).Army;
    const Fighter& hero = own[index];
    const int attack = hero.Stats.Attack;
    // Chosen once, before the ability does anything, and -1 when the other side has nobody alive,
    // hence the tests in the single-target cases.
    const int target = TargetOf(isPlayer, index, chosenEnemy);
    switch (AbilityFromWord(hero.Ability)) {
    case Ability::None:
    case Ability::Dodge:
    case Ability::Shield:
    case Ability::Substitution:
        break; // guards and the board: set up before the step's actions
    case Ability::Vengeance:
        if (target >= 0)
            Strike(isPlayer, index, target, Scaled(attack, Rules::VengeanceFactor), Rules::VengeanceFactor, true);
        break;
    case Ability::Curse:
        for (auto& foe : foes)
            if (foe.Alive() && !Over())
                Strike(isPlayer, index, foe.Index, Scaled(attack, Rules::CurseFactor), Rules::CurseFactor, true);
        break;
    case Ability::AncestorsProtection:
        for (auto& ally : own)
            if (ally.Alive())
                Heal(isPlayer, index, ally.Index, Scaled(ally.Stats.Health, Rules::AncestorsProtectionFactor),
                    Rules::AncestorsProtectionFactor, true);
        break;
    case Ability::Unity: {
        // The hero counts itself while alive, so a hero with two living allies of the same race
        // strikes with factor 3. The race words are compared as plain text.
        const auto kin = std::count_if(own.begin(), own.end(), [&](const Fighter& f) { return f.Alive() && f.Race == hero.Race; });
        if (target >= 0)
            Strike(isPlayer, index, target, Scaled(attack, static_cast<double>(kin)), static_cast<double>(kin), true);
        break;
    }
    case Ability::Bloodsucker:
        if (target >= 0) {
            Strike(isPlayer, index, target, Scaled(attack, Rules::BloodsuckerFactor), Rules::BloodsuckerFactor, true);
            // Strike always appends an action, so the last one is this strike. Its Change already
            // reflects dodge, shield and remaining health, so the hero heals by what the victim
            // lost and not by the nominal damage.
            const int dealt = -_actions.back().Change;
            if (dealt > 0)
                Heal(isPlayer, index, index, dealt, Rules::BloodsuckerFactor, true);
        }
        break;
    case Ability::Headache:
        if (target >= 0) {
            Strike(isPlayer, index, target, Scaled(attack, Rules::HeadacheFactor), Rules::HeadacheFactor, true);
            // The enemies attack later in this step; the player's heroes attacked already.
            foes[target].StunnedTurn = isPlayer ? _turn : _turn + 1;
        }
        break;
    case Ability::ShoulderToShoulder: {
        // The hero's own attack is part of the sum.
        int total = 0;
        for (const auto& ally : own)
            if (ally.Alive())
                total += ally.Stats.Attack;
        if (target >= 0)
            Strike(isPlayer, index, target, Scaled(total, Rules::ShoulderToShoulderFactor), Rules::ShoulderToShoulderFactor, true);
        break;
    }
    case Ability::WitchDoctor: {
        // Finds the lowest share of health, not the lowest health, by cross-multiplying instead of
        // dividing. Against 20 of 40, an ally at 30 of 100 wins because 30 × 40 = 1200 is below 20
        // × 100 = 2000. The products are long long because they could overflow an int, and on a
        // tie the earlier ally stays.
        int weakest = -1;
        for (const auto& ally : own)
            if (ally.Alive()
                && (weakest < 0
                    || static_cast<long long>(ally.CurrentHealth) * own[weakest].Stats.Health
                        < static_cast<long long>(own[weakest].CurrentHealth) * ally.Stats.Health))
                weakest = ally.Index;
        if (weakest >= 0)
            Heal(isPlayer, index, weakest, Scaled(hero.Stats.Recovery, Rules::WitchDoctorFactor), Rules::WitchDoctorFactor, true);
        break;
    }
    }
}

// The order decides the outcome: guards, hero attacks, hearts, player abilities, enemy abilities,
// enemy attacks, cooldowns. Over() is asked again before each action phase, so nothing more is
// done once one side is dead. The positions in `activated` are used as they come and must be
// valid.
std::vector<Action> StepActions::Run(const std::vector<Stage>& stages, int chosenEnemy, const std::vector<int>& activated)
{
    std::vector<Fighter>& player = *_playerSide.Army;
    std::vector<Fighter>& enemies = *_enemySide.Army;

    // Collected before any strike, so readiness is judged at the start of the step. The same list
    // later drives the guards, the firing and the cooldowns.
    std::vector<int> enemyFiring;
    for (const auto& e : enemies)
        if (e.Alive() && e.CooldownTurn == 0 && AbilityFromWord(e.Ability) != Ability::None)
            enemyFiring.push_back(e.Index);

    // Guards hold for the whole step.
    auto guard = [&](bool isPlayer, int index) {
        switch (AbilityFromWord((*Own(isPlayer).Army)[index].Ability)) {
        case Ability::Dodge:
            Own(isPlayer).Dodging[index] = true;
            break;
        case Ability::Shield:
            Own(isPlayer).Shielded = true;
            break;
        // An enemy's Substitution cancels the heart healing of this step; the player's has no
        // effect at this point.
        case Ability::Substitution:
            if (!isPlayer)
                _heartsBlocked = true;
            break;
        default:
            break;
        }
    };
    for (int i : activated)
        guard(true, i);
    for (int i : enemyFiring)
        guard(false, i);

    // One slot per Race value, 0 to 5, summed over all stages: a group of 3 and a later group of 4
    // of one race count as 7. Colours without a race land in slot 0, which the attack loop skips.
    std::array<int, 6> removed {};
    for (const auto& stage : stages)
        for (const auto& match : stage.Matches)
            removed[static_cast<int>(_colours.RaceOf(match.Color))] += static_cast<int>(match.Indices.size());

    // Each hero strikes at most once per step, with a factor from its race's total. The target is
    // looked up anew each time, so when the chosen enemy falls, the remaining heroes turn to the
    // weakest one. Since Over() was false, that lookup finds somebody.
    for (auto& hero : player) {
        const int crystals = removed[static_cast<int>(RaceFromWord(hero.Race))];
        if (Over() || !hero.Alive() || crystals == 0 || RaceFromWord(hero.Race) == Race::None || hero.StunnedTurn == _turn)
            continue;
        const double factor = Rules::MatchFactor(crystals);
        Strike(true, hero.Index, PlayerTarget(chosenEnemy), Scaled(hero.Stats.Attack, factor), factor, false);
    }

    const int hearts = removed[static_cast<int>(Race::Heal)];
    const double heartFactor = Rules::MatchFactor(hearts);
    if (hearts > 0 && !_heartsBlocked && !Over())
        for (auto& hero : player)
            if (hero.Alive() && hero.Stats.Recovery > 0)
                Heal(true, hero.Index, hero.Index, Scaled(hero.Stats.Recovery, heartFactor), heartFactor, false);

    // Life is tested again right before firing, so an enemy killed by the heroes' attacks or
    // abilities loses the ability it had ready.
    for (int i : activated)
        if (!Over() && player[i].Alive())
            Fire(true, i, chosenEnemy);
    for (int i : enemyFiring)
        if (!Over() && enemies[i].Alive())
            Fire(false, i, chosenEnemy);

    // This comes after the abilities, so a Headache from the player, which sets StunnedTurn to the
    // current turn, cancels the enemy's attack in the same step.
    for (auto& enemy : enemies) {
        if (Over() || !enemy.Alive() || enemy.StunnedTurn == _turn)
            continue;
        Strike(false, enemy.Index, EnemyTarget(enemy.Index), enemy.Stats.Attack, Rules::EnemyAttackFactor, false);
    }

    // A fighter that fired gets its full cooldown and does not count down in the same step; the
    // others drop by one until 0. Guards count as fired, and so does an enemy that was killed
    // before its turn.
    auto cool = [](std::vector<Fighter>& army, const std::vector<int>& fired) {
        for (auto& f : army) {
            if (std::find(fired.begin(), fired.end(), f.Index) != fired.end())
                f.CooldownTurn = AbilityCooldown(AbilityFromWord(f.Ability));
            else if (f.CooldownTurn > 0)
                --f.CooldownTurn;
        }
    };
    cool(player, activated);
    cool(enemies, enemyFiring);
    // Hands the list over without copying it, because a returned member is not moved on its own.
    return std::move(_actions);
}

} // namespace Realm::Battle
