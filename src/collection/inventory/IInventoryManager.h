// IInventoryManager: what hero cards and race filters ask of the collection's controller.
#pragma once

#include "api/models/ValueTypes.h"
#include "collection/FilterState.h"
#include "collection/inventory/InfoCardState.h"

#include <optional>

namespace UI {

class FadeContent;

class IInventoryManager {
public:
    virtual ~IInventoryManager() = default;

    // Opens the info card (or the feeding panel, or the altar's card) for the hero; `invoker` is
    // the grid to show again when it closes (none: the one remembered).
    virtual void ShowInfo(Data::Guid heroId, InfoCardState state, FadeContent* invoker) = 0;
    // Adds the hero to the edited team, or takes it out.
    virtual void AddRemoveToTeam(Data::Guid heroId) = 0;
    // Not in the collection, or its first team is on an expedition.
    virtual bool IsBlockedCard(Data::Guid heroId) const = 0;
    // The hero that is to receive experience while feeding is being prepared.
    virtual std::optional<Data::Guid> SucrificeID() const = 0;
    // The race a recording filter chose last; it restricts the info card's neighbours.
    virtual void SetLastFilter(FilterState race) = 0;
};

} // namespace UI
