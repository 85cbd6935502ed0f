// ViewPrefabMap: the lazily built map.
#include "shell/ViewPrefabMap.h"

#include <stdexcept>

namespace UI {

// Looks a template up by key, building the map from the list on the first lookup; later edits of
// the list are not seen. An unknown key gives null.
BaseView* ViewPrefabMap::operator[](ViewKey view)
{
    if (!_mappedViews) {
        std::map<ViewKey, Platform::Engine::Ref<BaseView>> mapped;
        for (auto const& ref : _views) {
            auto* prefab = ref.Get();
            if (!prefab || prefab->Key() == ViewKey::None)
                continue;
            if (!mapped.emplace(prefab->Key(), ref).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + ToString(prefab->Key()));
        }
        // Stored only once complete, so a duplicate key throws again on the next lookup.
        _mappedViews = std::move(mapped);
    }
    auto it = _mappedViews->find(view);
    return it == _mappedViews->end() ? nullptr : it->second.Get();
}

} // namespace UI
