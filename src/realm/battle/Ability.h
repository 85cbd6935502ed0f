// Ability: the eleven hero abilities and their words; the numbers are in the rules.
#pragma once

#include <string>
#include <string_view>

namespace Realm::Battle {

// What each ability does when it fires (its factor is in the battle rules). "Its target" is the
// enemy the player chose (the lowest-health living enemy once that one is dead) for the player's
// heroes, and the hero an enemy attacks for the enemies. Damage and healing are whole numbers, at
// least 1 when they apply at all. Abilities fire at the start of a step, so a guard covers the
// whole step, while the actions of an ability are shown after the heals and before the enemies'
// attacks.
//
//   dodge                 the hero takes no damage this step
//   shield                every hero of its army takes half damage this step
//   substitution          a player's hero turns every heart on the board into its race before the
//                         drag; an enemy's cancels the healing of hearts for this step
//   vengeance             strikes its target for twice its attack
//   curse                 strikes every living opponent for half its attack
//   ancestors protection  heals every living ally by a quarter of its maximum health
//   unity                 strikes its target for its attack times the living allies of its race
//   bloodsucker           strikes its target for its attack and heals itself by the damage dealt
//   headache              strikes its target for half its attack; the target's next attack is lost
//   shoulder to shoulder  strikes its target for a quarter of its army's living attack
//   witch doctor          heals the living ally with the lowest share of health by three times
//                         its own recovery
enum class Ability {
    None,
    Dodge,
    Shield,
    Substitution,
    Vengeance,
    Curse,
    AncestorsProtection,
    Unity,
    Bloodsucker,
    Headache,
    ShoulderToShoulder,
    WitchDoctor,
};

Ability AbilityFromWord(std::string_view word);
std::string AbilityWord(Ability ability);
// Steps between two uses (Rules::AbilityCooldown); a hero starts a battle with its ability this
// many steps away.
int AbilityCooldown(Ability ability);

} // namespace Realm::Battle
