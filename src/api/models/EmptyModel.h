// EmptyModel: the payload of calls whose answer carries none.
#pragma once

#include <tuple>

namespace Data::Models {

struct EmptyModel {
    static constexpr auto JsonMembers() { return std::tuple(); }
};

} // namespace Data::Models
