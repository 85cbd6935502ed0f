// DefaultJsonSerializer: IJsonSerializer over nlohmann-json, compact text.
#pragma once

#include "core/IJsonSerializer.h"

namespace Data::JWT {

class DefaultJsonSerializer final : public IJsonSerializer {
public:
    std::string Serialize(nlohmann::json const& value) override;
    nlohmann::json Deserialize(std::string const& text) override;
};

} // namespace Data::JWT
