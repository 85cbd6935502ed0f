// DefaultJsonSerializer: compact dump and strict parse.
#include "core/DefaultJsonSerializer.h"

#include <nlohmann/json.hpp>

namespace Data::JWT {

std::string DefaultJsonSerializer::Serialize(nlohmann::json const& value)
{
    return value.dump();
}

nlohmann::json DefaultJsonSerializer::Deserialize(std::string const& text)
{
    return nlohmann::json::parse(text);
}

} // namespace Data::JWT
