// CatalogueRules: bounded look-ups into the evolution tables and the feed value.
#include "collection/CatalogueRules.h"

#include <cmath>

namespace UI {

// Reads the evolution tables with bounds checks. The table look-ups go through Evolution, so an
// unknown rarity or evolution level ends there as null, and a level is then checked against its
// own table. Negative numbers are refused before the cast to size_t, which would turn them into
// huge indexes. The returned pointer refers to the entry's own table and holds only while that
// table is unchanged.
EvolveDictionary const* CatalogueRules::Evolution(Dictionary const& dic, std::string const& rare, std::int32_t evo)
{
    auto const* entry = dic.GetCardModel(rare);
    if (!entry || evo < 0 || static_cast<std::size_t>(evo) >= entry->Evolve.size())
        return nullptr;
    return &entry->Evolve[static_cast<std::size_t>(evo)];
}

std::optional<std::int32_t> CatalogueRules::MaxXP(Dictionary const& dic, std::string const& rare, std::int32_t level, std::int32_t evo)
{
    auto const* table = Evolution(dic, rare, evo);
    if (!table || level < 0 || static_cast<std::size_t>(level) >= table->XP.size())
        return std::nullopt;
    return table->XP[static_cast<std::size_t>(level)];
}

std::optional<std::int32_t> CatalogueRules::LevelUpPrice(
    Dictionary const& dic, std::string const& rare, std::int32_t level, std::int32_t evo)
{
    auto const* table = Evolution(dic, rare, evo);
    if (!table || level < 0)
        return std::nullopt;
    auto const index = static_cast<std::size_t>(level);
    // Both tables limit the level: with 10 thresholds and 8 prices, level 8 has no price, and
    // neither has it with 8 thresholds and 10 prices.
    if (index >= table->XP.size() || index >= table->LevelUpPrice.size())
        return std::nullopt;
    return table->LevelUpPrice[index];
}

std::optional<std::int32_t> CatalogueRules::MaxLevel(Dictionary const& dic, std::string const& rare, std::int32_t evo)
{
    auto const* table = Evolution(dic, rare, evo);
    if (!table)
        return std::nullopt;
    return static_cast<std::int32_t>(table->XP.size());
}

std::optional<std::int64_t> CatalogueRules::FeedValue(
    Dictionary const& dic, Data::Decimal xp, std::int32_t level, std::string const& rare, std::int32_t evo)
{
    // 57 experience gives 5. A hero above level 1 without experience gives 0 here, with no table
    // needed.
    if (xp > Data::Decimal() || level != 1)
        return (xp * Data::Decimal::Parse("0.1")).Floor().ToInt64();
    auto const cap = MaxLevel(dic, rare, evo);
    // Thresholds count from zero, so the last is at cap - 1; an empty table gives index -1, which
    // MaxXP refuses.
    auto const last = cap ? MaxXP(dic, rare, *cap - 1, evo) : std::nullopt;
    if (!last)
        return std::nullopt;
    // A last threshold of 12500 gives 12.
    return static_cast<std::int64_t>(std::floor(0.001f * static_cast<float>(*last)));
}

} // namespace UI
