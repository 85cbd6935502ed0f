// HeroModel: reading by position (its stats through the REST model's positional form) and the JSON text form.
#include "hubs/pve/HeroModel.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

#include <stdexcept>

namespace Data::Models::PveHub {

HeroModel::HeroModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PositionalReader const reader(msgpackObject);
        Index = reader.Int32(0);
        Name = reader.Text(1);
        Race = reader.Text(2);
        std::vector<std::string> stats;
        for (auto const& element : reader.ListAt(3)) {
            if (element.IsNil())
                throw std::invalid_argument("nil in the hero's stats");
            stats.push_back(element.ToText());
        }
        Stats = HeroStats::FromPositional(stats);
        Ability = reader.Text(4);
        AbilityInfo = reader.Object<PveHub::AbilityInfo>(5);
        EvoLevel = reader.Int32(6);
        Multiplier = reader.Double(7);
        Rarity = reader.Text(8);
        CurrentHealth = reader.Int32(9);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string HeroModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::PveHub
