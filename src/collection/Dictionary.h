// Dictionary: the hero catalogue asset: per-rarity rules (completed from the server after
// sign-in), the board's race crystals, named icons and the onboarding version.
#pragma once

#include "api/models/HeroRarityModel.h"
#include "collection/IconBank.h"
#include "collection/RareDictionary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UI {

// One instance for the whole run, shared by the game state and the inventory. Look-ups are linear
// over a handful of entries and cache nothing.
class Dictionary {
public:
    std::string VersionOnBoarding = "0";
    std::vector<RareDictionary> CardDictionary;
    std::vector<RaceDictionary> SocketDictionary;
    std::vector<IconBank> Icons;

    // The six rarities with the values the catalogue ships with, before the server's rules.
    static Dictionary WithEditorDefaults();

    // Completes the first entry of each rarity the server names from its rules; entries it does not
    // name, and fields of a missing creation or sacrifice rule, keep their values. Amounts drop
    // their fraction; one beyond the 32-bit range is held at the range's end.
    void SetNewInfo(std::vector<Data::Models::HeroRarityModel> const& rarities);

    // The first entry for the rarity word, or nullptr.
    RareDictionary const* GetCardModel(std::string const& rare) const;

    std::int32_t GetFeedingPriceInFur(std::string const& rare) const;
    std::int32_t GetEssentialPriceForCreate(std::string const& rare) const;
    std::string GetEssentialCurrencyForCreate(std::string const& rare) const;
    std::int32_t GetFurPriceForCreate(std::string const& rare) const;
    std::int32_t GetFurPriceSucrifice(std::string const& rare) const;
    std::int32_t GetMinReward(std::string const& rare) const;
    std::int32_t GetMaxReward(std::string const& rare) const;
    bool CanSacrifice(std::string const& rare) const;

    // The first icon of that name, or nullptr; its picture (none when absent) and race (None).
    IconBank const* GetIconBank(std::string const& spriteName) const;
    Platform::Ui::Sprite GetIcon(std::string const& spriteName) const;
    FilterState GetRace(std::string const& spriteName) const;

private:
    RareDictionary* FindCardModel(std::string const& rare);
};

} // namespace UI
