// MaintenanceModelReader: the positional form of the maintenance record, payload of "MaintenanceChanged".
#pragma once

#include "api/models/MaintenanceModel.h"
#include "platform/net/signalr/MsgpackValue.h"

namespace Data::Models::EventsHub {

class MaintenanceModelReader {
public:
    // Reads [not before, not after, is started]; throws MsgpackSerializationException.
    static MaintenanceModel Read(Platform::Net::MsgpackValue const& msgpackObject);
};

} // namespace Data::Models::EventsHub
