// MaintenanceModelReader: reading by position.
#include "hubs/events/MaintenanceModelReader.h"

#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/pve/PositionalReader.h"

namespace Data::Models::EventsHub {

// Builds a maintenance record from a three-element hub array, turning whatever goes wrong on the
// way into MsgpackSerializationException with the cause inside.
MaintenanceModel MaintenanceModelReader::Read(Platform::Net::MsgpackValue const& msgpackObject)
{
    try {
        PveHub::PositionalReader const reader(msgpackObject);
        // Filled locally, so a bad flag at position 2 discards the two times already read.
        MaintenanceModel model;
        model.NotBefore = reader.Int64(0);
        model.NotAfter = reader.Int64(1);
        model.IsStarted = reader.Bool(2);
        return model;
    } catch (...) {
        throw Exceptions::MsgpackSerializationException(std::current_exception());
    }
}

} // namespace Data::Models::EventsHub
