// PackageCategories: the package category ids the client lists.
#pragma once

namespace Data::Models {

struct PackageCategories {
    static inline constexpr char const* BUY_ENERGY = "buy-energy";
    static inline constexpr char const* SACRIFICE = "sacrifice";
    static inline constexpr char const* EVOLUTION = "evolution";
    static inline constexpr char const* ALTAR_CREATION = "altar-creation";
};

} // namespace Data::Models
