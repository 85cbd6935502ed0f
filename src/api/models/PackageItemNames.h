// PackageItemNames: item names the client looks for in packages.
#pragma once

namespace Data::Models {

struct PackageItemNames {
    static inline constexpr char const* ESSENCE = "essence";
    static inline constexpr char const* SACRIFICE = "sacrifice";
};

} // namespace Data::Models
