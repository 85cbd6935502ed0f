// CatalogueRules: the level, experience and price tables of the catalogue, read without going past them.
#pragma once

#include "api/models/ValueTypes.h"
#include "collection/Dictionary.h"

#include <cstdint>
#include <optional>
#include <string>

namespace UI {

// The first entry of a rarity decides. A rarity the catalogue lacks, an evolution level beyond its
// table or a level past the table's end has no value (nullopt): callers treat the hero as outside
// the rules and its prices as unavailable, never as an index to read.
class CatalogueRules {
public:
    // Entry `level` of the evolution level's experience thresholds.
    static std::optional<std::int32_t> MaxXP(Dictionary const& dic, std::string const& rare, std::int32_t level, std::int32_t evo);
    // Entry `level` of the level-up prices (a table shorter than the thresholds ends there too).
    static std::optional<std::int32_t> LevelUpPrice(Dictionary const& dic, std::string const& rare, std::int32_t level, std::int32_t evo);
    // The number of thresholds of the evolution level: its level cap.
    static std::optional<std::int32_t> MaxLevel(Dictionary const& dic, std::string const& rare, std::int32_t evo);
    static EvolveDictionary const* Evolution(Dictionary const& dic, std::string const& rare, std::int32_t evo);

    // The experience a hero gives when it is fed to another, as shown: floor(xp × 0.1), exact; a
    // level-1 hero without experience gives a thousandth (single precision) of the last threshold of
    // its table, and none when that table is missing or empty.
    static std::optional<std::int64_t> FeedValue(
        Dictionary const& dic, Data::Decimal xp, std::int32_t level, std::string const& rare, std::int32_t evo);
};

} // namespace UI
