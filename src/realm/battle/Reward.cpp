// Reward: experience, paws and the new-hero draw.
#include "realm/battle/Reward.h"

#include "realm/rules/Catalogue.h"
#include "realm/rules/GameRules.h"

#include <algorithm>

namespace Realm::Battle {

BattleReward Reward::For(bool won, const RewardRules& rules, SeededRandom& random)
{
    // A negative multiplier counts as 0, so a battle earns nothing instead of taking something
    // away.
    const double multiplier = std::max(0.0, rules.Multiplier);
    BattleReward reward;
    if (won) {
        reward.ExperiencePerHero = rules.WonAssetExperience * multiplier;
        reward.Paws = rules.WonReward * multiplier;
        // The draw stands before the catalogue test, so each win uses it even with an empty
        // catalogue. The second test keeps PickNewHero from being called with a size of 0.
        reward.NewHero = random.Unit() < rules.NewHeroChance && !Rules::HeroNames().empty();
        if (reward.NewHero) {
            // Name first, then multiplier: swapping the two changes what a seed gives.
            reward.NewHeroEntry = Rules::PickNewHero(Rules::HeroNames().size(), random);
            reward.NewHeroMultiplier = Rules::BirthMultiplier(random);
        }
    } else {
        reward.ExperiencePerHero = rules.LoseAssetExperience * multiplier;
    }
    return reward;
}

} // namespace Realm::Battle
