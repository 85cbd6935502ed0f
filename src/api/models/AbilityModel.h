// AbilityModel: one entry of the ability catalogue.
#pragma once

#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Holds three plain strings and ties each to its JSON key through JsonMembers; a member added here
// must also join that tuple, or code that walks it will not see it.
struct AbilityModel {
    std::string Name;
    std::string Title;
    std::string Description;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(
            Field("name", &AbilityModel::Name), Field("title", &AbilityModel::Title), Field("description", &AbilityModel::Description));
    }
};

} // namespace Data::Models
