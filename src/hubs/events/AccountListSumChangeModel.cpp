// AccountListSumChangeModel: reading by position and the JSON text form.
#include "hubs/events/AccountListSumChangeModel.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"
#include "platform/json/JsonSerializer.h"

namespace Data::Models::EventsHub {

// Fills Changes from position 0 of the payload and writes the model back out as JSON through
// JsonMembers. Any exception during reading is wrapped as the cause of a
// MsgpackSerializationException, so callers have one type to catch and never get a half-read
// model.
AccountListSumChangeModel::AccountListSumChangeModel(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PveHub::PositionalReader const reader(msgpackObject);
        Changes = reader.List<AccountSumChangeModel>(0);
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

std::string AccountListSumChangeModel::ToString() const
{
    return Platform::Json::JsonSerializer::Serialize(*this);
}

} // namespace Data::Models::EventsHub
