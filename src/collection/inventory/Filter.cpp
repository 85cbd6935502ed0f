// Filter: applying a race to a grid, its deferred form and the grid's order.
#include "collection/inventory/Filter.h"

#include "collection/HeroTraitTables.h"
#include "collection/inventory/ComparatorCardsHelper.h"
#include "collection/inventory/InventoryCard.h"
#include "collection/inventory/InventoryCardExtensions.h"
#include "collection/inventory/InventoryManagerRegistry.h"

namespace UI {

// Shows the cards of one race in a grid, or holds the request until the component is active.
// SetFilter acts at once only while IsActive is true; otherwise it stores the request, and
// OnEnable carries it out. Applying a filter colours the labels, lets FilterGrid hide, badge and
// sort the cards, and has RefreshSize switch the fitter back on a frame later. Unless _lockFilter
// is set, OnDisable queues a return to None for the next enabling.
bool Filter::IsActive() const
{
    return IsLive() && GetGameObject().ActiveInHierarchy() && _isActive;
}

void Filter::SetFilter(FilterState newFilter)
{
    if (!IsActive()) {
        // One request is kept, so the latest wins: Human followed by Undead applies Undead.
        _isFilterExecutionRequested = true;
        _applyFilter = newFilter;
        return;
    }
    _currentFilter = newFilter;
    for (auto const& label : FilterTextes) {
        auto* text = label.Value.Get();
        if (label.Key == _currentFilter) {
            if (text)
                text->SetColor(_enabledColor);
            // The grid is filtered from the label whose key matches, even if its text is gone, so
            // a race needs an entry in FilterTextes to reach the cards.
            FilterGrid();
        } else if (text) {
            text->SetColor(_disabledColor);
        }
    }
    if (UseLastFilter)
        if (auto* manager = InventoryManagerRegistry::Instance())
            manager->SetLastFilter(_currentFilter);
    if (ResizeAfterFilter) {
        ResizeAfterFilter->SetEnabled(false);
        StartRoutine(RefreshSize());
    }
}

void Filter::FilterGrid()
{
    auto* place = CardPlace.Get();
    if (!place)
        return;
    auto* manager = InventoryManagerRegistry::Instance();
    // The hero with this ID is hidden under every filter, None included.
    auto const receiver = manager ? manager->SucrificeID() : std::nullopt;
    for (std::size_t i = 0; i < place->ChildCount(); ++i) {
        auto& child = place->Child(i);
        auto* card = child.GetComponent<InventoryCard>();
        if (!card)
            continue;
        // Removes a badge left by an earlier pass, which would otherwise also push the card back
        // in the sort below.
        card->SetNotification(false, "");
        if (receiver && card->ID == *receiver) {
            child.SetActive(false);
        } else if (_currentFilter == FilterState::None || _currentFilter == HeroTraitTables::GetRaceFromServer(card->Race)) {
            child.SetActive(true);
            if (InventoryCardExtensions::IsCardLockedByMarket(*card))
                card->SetNotification(true, MarketplacePhrase);
        } else {
            child.SetActive(false);
        }
    }
    // Sorting follows the loop because the badges set there are its first key.
    if (place->ActiveInHierarchy())
        ComparatorCardsHelper::SortChildren(*place, ComparatorCardsHelper::PlayerLanguage());
}

Platform::Engine::Routine Filter::RefreshSize()
{
    // The fitter measures again from the cards now shown.
    co_await Platform::Engine::NextFrame {};
    // The reference is fetched again after the wait, as the fitter may have gone in the meantime.
    if (auto* fitter = ResizeAfterFilter.Get())
        fitter->SetEnabled(true);
}

void Filter::OnEnable()
{
    // Must precede SetFilter, which would otherwise find the component inactive and store the
    // request again.
    _isActive = true;
    if (_isFilterExecutionRequested) {
        // Cleared before the call, so that a request SetFilter has to defer again is not lost.
        _isFilterExecutionRequested = false;
        SetFilter(_applyFilter);
    }
    // The lock covers a single round of disabling and enabling.
    _lockFilter = false;
}

void Filter::OnDisable()
{
    _isActive = false;
    // While locked, no reset is queued and the current filter survives the disabling.
    if (_lockFilter)
        return;
    _isFilterExecutionRequested = true;
    _applyFilter = FilterState::None;
}

void Filter::RemapReferences(Platform::Engine::CloneMap const& map)
{
    // A new reference field of this component needs its own Remap call here.
    for (auto& label : FilterTextes)
        map.Remap(label.Value);
    map.Remap(CardPlace);
    map.Remap(ResizeAfterFilter);
}

} // namespace UI
