// ComparatorCardsHelper: the three keys in turn, and sorting a grid's children by them.
#include "collection/inventory/ComparatorCardsHelper.h"

#include "collection/CultureStringOrder.h"
#include "collection/inventory/ComparatorHelper.h"
#include "collection/inventory/InventoryCard.h"
#include "shell/Settings.h"

#include <algorithm>

namespace UI {

namespace {
// Orders inventory cards by a chain of comparisons and applies that order to a grid's children.
// ComparatorCards takes the card component of each object and compares badge, force and ability
// word, moving on only when a step ties. SortChildren sorts pointers with it and then writes the
// positions back, passing one language through the whole sort.
constexpr int EnglishLanguage = 1;
}

int ComparatorCardsHelper::PlayerLanguage()
{
    auto* settings = Settings::instance();
    return settings ? settings->Language() : EnglishLanguage;
}

std::int64_t ComparatorCardsHelper::GetCardForce(InventoryCard const& card)
{
    // Widened before adding: 2000000000 plus 2000000000 would not fit in 32 bits.
    return static_cast<std::int64_t>(card.Damage) + card.Health;
}

int ComparatorCardsHelper::ComparatorCardLockedByMarket(InventoryCard const& card1, InventoryCard const& card2)
{
    // Reads the badge's present state, so badges must be set before sorting, as Filter::FilterGrid
    // does.
    return ComparatorHelper::ComparatorObjectInactivity(card1.Notification.Get(), card2.Notification.Get());
}

int ComparatorCardsHelper::ComparatorCards(Platform::Engine::GameObject const* tr1, Platform::Engine::GameObject const* tr2)
{
    return ComparatorCards(tr1, tr2, PlayerLanguage());
}

int ComparatorCardsHelper::ComparatorCards(Platform::Engine::GameObject const* tr1, Platform::Engine::GameObject const* tr2, int language)
{
    InventoryCard const* card1 = tr1 ? tr1->GetComponent<InventoryCard>() : nullptr;
    InventoryCard const* card2 = tr2 ? tr2->GetComponent<InventoryCard>() : nullptr;
    return ComparatorHelper::CreateComparator(card1, card2, [language](InventoryCard const& a, InventoryCard const& b) {
        if (int const market = ComparatorCardLockedByMarket(a, b); market != 0)
            return market;
        auto const forceA = GetCardForce(a);
        auto const forceB = GetCardForce(b);
        if (forceA != forceB)
            return forceA > forceB ? -1 : 1;
        // An empty word is no word: it comes first.
        std::string const* skillA = a.Skill.empty() ? nullptr : &a.Skill;
        std::string const* skillB = b.Skill.empty() ? nullptr : &b.Skill;
        // The swapped arguments reverse the word order only; a missing word is handled before the
        // lambda runs and still comes first.
        return ComparatorHelper::CreateComparator(
            skillA, skillB, [language](std::string const& x, std::string const& y) { return CultureStringOrder::Compare(y, x, language); });
    });
}

void ComparatorCardsHelper::SortChildren(Platform::Engine::GameObject& parent, int language)
{
    // The children are copied first because SetSiblingIndex changes the order being read.
    std::vector<Platform::Engine::GameObject*> children;
    children.reserve(parent.ChildCount());
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        children.push_back(&parent.Child(i));
    // The strict "< 0" makes ties compare false both ways, as std::sort requires.
    std::sort(children.begin(), children.end(), [language](auto const* a, auto const* b) { return ComparatorCards(a, b, language) < 0; });
    // Going upward, each move leaves the places below i settled.
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetSiblingIndex(i);
}

} // namespace UI
