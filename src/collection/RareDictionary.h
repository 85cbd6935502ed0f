// RareDictionary and EvolveDictionary: the catalogue's rules for one rarity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UI {

// One evolution level: entry L of XP is the total experience at which a hero of level L may level
// up, entry L of LevelUpPrice the FUR price of that level-up; their length is the level cap.
struct EvolveDictionary {
    std::vector<std::int32_t> XP;
    std::vector<std::int32_t> LevelUpPrice;
};

struct RareDictionary {
    std::string Rare; // the rarity word, key of every look-up
    std::vector<EvolveDictionary> Evolve;
    std::int32_t FeedingPriceInFur = 0;
    bool CanCreate = false;
    std::int32_t EssentialPrice = 0;
    std::string EssentialCurrency;
    std::int32_t FurPrice = 0;
    std::int32_t EvoPriceInFur = 0;
    bool CanSucrifice = false;
    std::string RewardEssentialCurrency;
    std::int32_t FurPriceSucrifice = 0;
    std::int32_t MinReward = 0;
    std::int32_t MaxReward = 0;
};

} // namespace UI
