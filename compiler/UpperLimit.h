#pragma once

#include <string_view>

#include "compiler/FlightInfo.h"

namespace tevaris {

// Holds a field at or below its limit: a value strictly above it shows the message and leaves the
// limit in the field.
void EnforceUpperLimit(FlightInfo& info, Field field, int limit, std::string_view message);

}  // namespace tevaris
