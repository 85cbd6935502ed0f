// HeroUtils: a hero's icon name, translated names and ability texts, and sacrifice pack matching.
#pragma once

#include "api/models/AbilityModel.h"
#include "api/models/HeroAsset.h"
#include "api/models/HeroModel.h"
#include "api/models/HeroNameModel.h"
#include "api/models/IHeroModel.h"
#include "api/models/PackageModel.h"

#include <string>
#include <vector>

namespace UI {

// Linear searches over the catalogue lists of the game state; nothing is cached. An empty title
// or description counts as none.
class HeroUtils {
public:
    // "name-<Name>_evo-<EvoLevel>_mult-<Multiplier>", the multiplier at least 1, written with a
    // point and without trailing zeros whatever the locale.
    static std::string GetIconName(Data::Models::IHeroModel const& hero);

    static std::string GetTranslatedName(std::string const& nameId, std::vector<Data::Models::HeroNameModel> const& names);
    static std::string GetTranslatedName(Data::Models::HeroAsset const& asset, std::vector<Data::Models::HeroNameModel> const& names);
    static std::string GetTranslatedAbility(std::string const& nameId, std::vector<Data::Models::AbilityModel> const& abilities);
    // The description, or "description_" and the ability word (a phrase key) when there is none.
    static std::string GetTranslatedAbilityDescription(std::string const& nameId, std::vector<Data::Models::AbilityModel> const& abilities);

    // The first pack with a cost item whose hero description the hero satisfies; nullptr if none.
    static Data::Models::PackageModel const* GetMatchingCostPack(
        Data::Models::HeroModel const& hero, std::vector<Data::Models::PackageModel> const& packs);
    static bool IsHeroMatchesWithCostPack(Data::Models::HeroModel const& hero,
        std::vector<Data::Models::PackageHeroPropertyModel> const& packProperties,
        std::vector<Data::Models::PackageCostModel> const& anotherCostItems);
};

} // namespace UI
