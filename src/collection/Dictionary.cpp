// Dictionary: look-ups with their defaults, the shipped rarity values and the server's completion.
#include "collection/Dictionary.h"

#include <limits>
#include <utility>

namespace UI {

// Builds a table of six rarities with built-in values, overwrites it from the server's rules and
// answers price, reward and icon questions from it. SetNewInfo changes entries in place through
// FindCardModel and adds none, so a rarity must already be in CardDictionary for its rules to
// land. The getters go through GetCardModel or GetIconBank and turn a missing entry into 0, an
// empty text, false or an empty picture, so a caller cannot tell an unknown rarity from a price of
// zero.
Dictionary Dictionary::WithEditorDefaults()
{
    // What a build shows before it has heard from the server: creation and sacrifice open for the
    // four lower rarities, prices rising with rarity. The server's rules replace them at sign-in.
    struct Row {
        char const* rare;
        std::int32_t feeding, essence, fur, evolution;
        bool canCreate, canSacrifice;
        char const* createCurrency;
        char const* rewardCurrency;
        std::int32_t sacrificeFur, minReward, maxReward;
    };
    // Values are positional and follow the field order of Row, so moving a field there shifts
    // every row. Read "epic" as: feeding 80 fur, creation 20 RESS and 800 fur, evolution 1600 fur,
    // both actions open, sacrifice 80 fur for 2 to 4 RESS.
    static constexpr Row rows[] = {
        { "ordinary", 10, 10, 100, 200, true, true, "ESS", "ESS", 10, 1, 3 },
        { "unusual", 20, 20, 200, 400, true, true, "ESS", "UESS", 20, 1, 3 },
        { "rare", 40, 10, 400, 800, true, true, "UESS", "RESS", 40, 1, 2 },
        { "epic", 80, 20, 800, 1600, true, true, "RESS", "RESS", 80, 2, 4 },
        { "legendary", 160, 40, 1600, 3200, false, false, "RESS", "RESS", 160, 3, 6 },
        { "mythical", 320, 80, 3200, 6400, false, false, "RESS", "RESS", 320, 5, 10 },
    };
    Dictionary dictionary;
    for (auto const& row : rows) {
        // Evolve stays empty here; the level tables are filled by SetNewInfo.
        RareDictionary entry;
        entry.Rare = row.rare;
        entry.FeedingPriceInFur = row.feeding;
        entry.CanCreate = row.canCreate;
        entry.EssentialPrice = row.essence;
        entry.EssentialCurrency = row.createCurrency;
        entry.FurPrice = row.fur;
        entry.EvoPriceInFur = row.evolution;
        entry.CanSucrifice = row.canSacrifice;
        entry.RewardEssentialCurrency = row.rewardCurrency;
        entry.FurPriceSucrifice = row.sacrificeFur;
        entry.MinReward = row.minReward;
        entry.MaxReward = row.maxReward;
        dictionary.CardDictionary.push_back(std::move(entry));
    }
    return dictionary;
}

namespace {

// Cuts the fraction, then clamps to the 32-bit range: 12.9 gives 12, and 3000000000 gives
// 2147483647.
std::int32_t Whole(Data::Decimal const& amount)
{
    Data::Decimal const whole = amount.Truncate();
    // Both range tests come before the conversion, so the narrowing cast below sees only values
    // that fit and cannot wrap.
    if (whole > Data::Decimal(std::int64_t(std::numeric_limits<std::int32_t>::max())))
        return std::numeric_limits<std::int32_t>::max();
    if (whole < Data::Decimal(std::int64_t(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole.ToInt64());
}

} // namespace

void Dictionary::SetNewInfo(std::vector<Data::Models::HeroRarityModel> const& rarities)
{
    for (auto const& rarity : rarities) {
        // The pointer reaches into CardDictionary and stays good because the loop does not resize
        // that vector. If the server names a rarity twice, the later rules win.
        RareDictionary* entry = FindCardModel(rarity.Name);
        if (!entry)
            continue;
        // Cleared first so that a second call replaces the level tables instead of appending to
        // them.
        entry->Evolve.clear();
        for (auto const& levels : rarity.RequirementsByEvo) {
            EvolveDictionary evolve;
            for (auto const& level : levels) {
                // XP and LevelUpPrice grow in step, which keeps their lengths equal and one index
                // valid for both.
                evolve.XP.push_back(Whole(level.TotalExperience));
                evolve.LevelUpPrice.push_back(Whole(level.LevelUpFurPrice));
            }
            entry->Evolve.push_back(std::move(evolve));
        }
        // Presence of the cost alone opens or closes creation. When it is absent the old prices
        // remain in the entry, so the flag has to be read before them.
        entry->CanCreate = rarity.CreationOnAltarCost.has_value();
        if (rarity.CreationOnAltarCost) {
            entry->EssentialCurrency = rarity.CreationOnAltarCost->EssentialCurrency;
            entry->EssentialPrice = Whole(rarity.CreationOnAltarCost->EssentialPrice);
            entry->FurPrice = Whole(rarity.CreationOnAltarCost->FurPrice);
        }
        entry->FeedingPriceInFur = Whole(rarity.FeedingPriceInFur);
        entry->EvoPriceInFur = Whole(rarity.EvoPriceInFur);
        entry->CanSucrifice = rarity.SacrificeInfo.has_value();
        if (rarity.SacrificeInfo) {
            entry->RewardEssentialCurrency = rarity.SacrificeInfo->RewardEssentialCurrency;
            entry->FurPriceSucrifice = Whole(rarity.SacrificeInfo->FurPrice);
            entry->MinReward = rarity.SacrificeInfo->MinReward;
            entry->MaxReward = rarity.SacrificeInfo->MaxReward;
        }
    }
}

// The result points into CardDictionary and dangles once that vector is resized or replaced.
RareDictionary const* Dictionary::GetCardModel(std::string const& rare) const
{
    for (auto const& entry : CardDictionary)
        if (entry.Rare == rare)
            return &entry;
    return nullptr;
}

RareDictionary* Dictionary::FindCardModel(std::string const& rare)
{
    // The cast removes only the const added for the shared look-up; this object is not const here,
    // so writing through the result is legal.
    return const_cast<RareDictionary*>(std::as_const(*this).GetCardModel(rare));
}

std::int32_t Dictionary::GetFeedingPriceInFur(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->FeedingPriceInFur : 0;
}

std::int32_t Dictionary::GetEssentialPriceForCreate(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->EssentialPrice : 0;
}

std::string Dictionary::GetEssentialCurrencyForCreate(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->EssentialCurrency : std::string();
}

// Gives the price even while creation is closed, because SetNewInfo leaves it in place when it
// clears CanCreate.
std::int32_t Dictionary::GetFurPriceForCreate(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->FurPrice : 0;
}

std::int32_t Dictionary::GetFurPriceSucrifice(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->FurPriceSucrifice : 0;
}

std::int32_t Dictionary::GetMinReward(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->MinReward : 0;
}

std::int32_t Dictionary::GetMaxReward(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry ? entry->MaxReward : 0;
}

// Ask this before using the sacrifice price or reward bounds: they keep their last numbers after
// the server drops the rule.
bool Dictionary::CanSacrifice(std::string const& rare) const
{
    auto const* entry = GetCardModel(rare);
    return entry && entry->CanSucrifice;
}

IconBank const* Dictionary::GetIconBank(std::string const& spriteName) const
{
    for (auto const& icon : Icons)
        if (icon.Name == spriteName)
            return &icon;
    return nullptr;
}

Platform::Ui::Sprite Dictionary::GetIcon(std::string const& spriteName) const
{
    auto const* icon = GetIconBank(spriteName);
    return icon ? icon->Icon : Platform::Ui::Sprite();
}

FilterState Dictionary::GetRace(std::string const& spriteName) const
{
    auto const* icon = GetIconBank(spriteName);
    // None therefore means either that no icon has this name or that the icon has no race.
    return icon ? icon->Race : FilterState::None;
}

} // namespace UI
