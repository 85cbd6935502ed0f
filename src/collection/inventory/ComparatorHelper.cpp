// ComparatorHelper: the order by whether an object is shown.
#include "collection/inventory/ComparatorHelper.h"

namespace UI {

int ComparatorHelper::ComparatorObjectInactivity(Platform::Engine::GameObject const* go1, Platform::Engine::GameObject const* go2)
{
    return CreateComparator(go1, go2, [](Platform::Engine::GameObject const& a, Platform::Engine::GameObject const& b) {
        if (a.ActiveSelf() == b.ActiveSelf())
            return 0;
        return a.ActiveSelf() ? 1 : -1;
    });
}

} // namespace UI
