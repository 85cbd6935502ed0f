// IJsonSerializer: how the token codec turns JSON documents into text and back.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Data::JWT {

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;
    virtual std::string Serialize(nlohmann::json const& value) = 0;
    // Raises on text that is not JSON.
    virtual nlohmann::json Deserialize(std::string const& text) = 0;
};

} // namespace Data::JWT
