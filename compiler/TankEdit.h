#pragma once

#include <string_view>

#include "compiler/FlightInfo.h"

namespace tevaris {

inline constexpr std::string_view RangeMessage = "Range allowed: 10 to 100 ";

// The change operation of the three tank fields: refuses a percentage above 100 in the changed
// field, otherwise recomputes fuel on board and the take-off speeds.
void ApplyTankEdit(FlightInfo& info, Field changed);

// The change operation of the 747-400's total fuel percentage.
void ApplyTotalFuelEdit(FlightInfo& info);

// Writes V1, Vr and V2 computed from the text of FuelOnBoard; false when that text is no number.
bool WriteTakeoffSpeeds(FlightInfo& info, const SpeedSet& set);

}  // namespace tevaris
