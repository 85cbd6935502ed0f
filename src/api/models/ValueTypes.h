// The data layer's identifier and amount types.
#pragma once

#include "platform/json/Decimal.h"
#include "platform/json/Guid.h"

namespace Data {

using Platform::Json::Decimal;
using Platform::Json::Guid;

} // namespace Data
