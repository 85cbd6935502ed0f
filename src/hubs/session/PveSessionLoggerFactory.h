// PveSessionLoggerFactory: the file logger when PVE_SESSION_LOGGER_ENABLED is on, else the null one.
#pragma once

#include "hubs/session/IPveSessionLogger.h"

#include <memory>

namespace UI::Battle {

class PveSessionLoggerFactory {
public:
    virtual ~PveSessionLoggerFactory() = default;
    virtual std::unique_ptr<IPveSessionLogger> Create();
};

} // namespace UI::Battle
