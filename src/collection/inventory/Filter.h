// Filter: a card grid's race filter: shows the chosen race, badges the marketplace's heroes, sorts.
#pragma once

#include "collection/FilterState.h"
#include "collection/inventory/FilterText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContentSizeFitter.h"
#include "shell/widgets/IRaceFilter.h"

#include <vector>

namespace UI {

// The filter lives on the object of the grid's screen; showing that object applies a change asked
// for while it was hidden, hiding it forgets the race unless a card locked the filter on its way to
// the info card (the lock lasts one round trip). Works on whatever cards CardPlace holds, so the
// collection's controller only fills the grid and calls SetFilter(CurrentFilter()) again. The
// feeding receiver comes from the registered inventory controller. Main thread only.
class Filter final : public Platform::Engine::Cloneable<Filter>, public IRaceFilter {
public:
    static constexpr char const* MarketplacePhrase = "Marketplace";

    std::vector<FilterText> FilterTextes;
    Platform::Engine::Ref<Platform::Engine::GameObject> CardPlace;
    bool UseLastFilter = true;
    Platform::Engine::Ref<Platform::Ui::ContentSizeFitter> ResizeAfterFilter;
    Platform::Ui::Color _enabledColor = Platform::Ui::Color::Bytes(255, 253, 146, 255);
    Platform::Ui::Color _disabledColor = Platform::Ui::Color::Bytes(255, 255, 255, 255);

    void SetFilter(FilterState newFilter);
    void ShowAllRaces() override { SetFilter(FilterState::None); }

    bool IsActive() const;
    bool LockFilter() const { return _lockFilter; }
    void SetLockFilter(bool locked) { _lockFilter = locked; }
    FilterState CurrentFilter() const { return _currentFilter; }
    // A change waits for the grid to be shown.
    bool HasPendingFilter() const { return _isFilterExecutionRequested; }

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FilterGrid();
    Platform::Engine::Routine RefreshSize();

    bool _lockFilter = false;
    FilterState _currentFilter = FilterState::None;
    bool _isActive = false;
    bool _isFilterExecutionRequested = false;
    FilterState _applyFilter = FilterState::None;
};

} // namespace UI
