// Reward: experience, paws and the new-hero draw.
#include "realm/battle/Reward.h"

#include <algorithm>

namespace Realm::Battle {

BattleReward Reward::For(bool won, const RewardRules& rules, SeededRandom& random) {
    const double multiplier = std::max(0.0, rules.Multiplier);
    BattleReward reward;
    if (won) {
        reward.ExperiencePerHero = rules.WonAssetExperience * multiplier;
        reward.Paws = rules.WonReward * multiplier;
        reward.NewHero = random.Unit() < rules.NewHeroChance;
    } else {
        reward.ExperiencePerHero = rules.LoseAssetExperience * multiplier;
    }
    return reward;
}

} // namespace Realm::Battle
