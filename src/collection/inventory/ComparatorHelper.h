// ComparatorHelper: three-way comparisons that put absent things first, and shown after hidden.
#pragma once

#include "platform/engine/GameObject.h"

#include <concepts>

namespace UI {

// Results are negative when the first argument sorts first, zero when the two tie.
class ComparatorHelper {
public:
    // Absent before present; two present ones go to `comparator`.
    template<typename T, typename Comparator> static int CreateComparator(T const* x, T const* y, Comparator&& comparator)
    {
        if (!x)
            return y ? -1 : 0;
        if (!y)
            return 1;
        return comparator(*x, *y);
    }
    template<std::integral T, typename Comparator> static int CreateComparator(T x, T y, Comparator&& comparator)
    {
        return comparator(x, y);
    }

    // A hidden object before a shown one (shown: active itself).
    static int ComparatorObjectInactivity(Platform::Engine::GameObject const* go1, Platform::Engine::GameObject const* go2);
};

} // namespace UI
