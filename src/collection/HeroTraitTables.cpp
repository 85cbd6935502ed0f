// HeroTraitTables: the fixed tables, each a short list searched in order.
#include "collection/HeroTraitTables.h"

#include <array>
#include <string_view>
#include <utility>

namespace UI {

namespace {

// Maps the server's words to numbers by exact match. IndexOf walks a fixed word list and returns
// the position of the first hit, or nothing; the index methods for words differ only in the list
// they pass, so the order of a list fixes which picture a word selects. Races become FilterState
// values through a separate table of pairs, and the multiplier is cut into three bands.
template<std::size_t N> std::optional<int> IndexOf(std::array<std::string_view, N> const& words, std::string const& word)
{
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == word)
            return static_cast<int>(i);
    return std::nullopt;
}

// Positions here are not FilterState values: "animal" is 0 in this list, while FilterState::Animal
// is 4.
constexpr std::array<std::string_view, 4> BackgroundWords = { "animal", "human", "undead", "magical creatures" };
// Same words and order as Rarities in the header; a change to one needs the same change in the
// other.
constexpr std::array<std::string_view, 6> RibbonWords = { "ordinary", "unusual", "rare", "epic", "legendary", "mythical" };
constexpr std::array<std::string_view, 11> AbilityWords = { "ancestors protection", "shoulder to shoulder", "witch doctor", "shield",
    "bloodsucker", "vengeance", "curse", "dodge", "headache", "unity", "substitution" };

} // namespace

FilterState HeroTraitTables::GetRaceFromServer(std::optional<std::string> const& race)
{
    if (!race)
        return FilterState::None;
    static constexpr std::pair<std::string_view, FilterState> races[] = {
        { "human", FilterState::Human },
        { "undead", FilterState::Undead },
        { "magical creatures", FilterState::Myth },
        { "animal", FilterState::Animal },
    };
    for (auto const& [word, state] : races)
        if (word == *race)
            return state;
    return FilterState::None;
}

std::optional<int> HeroTraitTables::BackgroundIndex(std::string const& race)
{
    return IndexOf(BackgroundWords, race);
}
std::optional<int> HeroTraitTables::RibbonIndex(std::string const& rarity)
{
    return IndexOf(RibbonWords, rarity);
}
std::optional<int> HeroTraitTables::AbilityIconIndex(std::string const& ability)
{
    return IndexOf(AbilityWords, ability);
}

int HeroTraitTables::BorderIndex(double multiplier)
{
    if (multiplier < 1)
        return 0;
    // The comparison is exact, so 1.0 gives 1 and 1.01 already gives 2.
    return multiplier == 1 ? 1 : 2;
}

} // namespace UI
