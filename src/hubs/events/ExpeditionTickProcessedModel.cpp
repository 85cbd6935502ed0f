// ExpeditionTickProcessedModel: reading by position and the JSON text form.
#include "hubs/events/ExpeditionTickProcessedModel.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::EventsHub {

// Turns a one-element hub payload into the tick value and gives the model back as JSON text.
ExpeditionTickProcessedModel::ExpeditionTickProcessedModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        LastProcessedTick = PveHub::PositionalReader(msgpackObject).Int64(0);
    } catch (...) {
        // Whatever the read throws is wrapped, with the original kept inside; current_exception
        // must be taken here, while that exception is still being handled.
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string ExpeditionTickProcessedModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::EventsHub
