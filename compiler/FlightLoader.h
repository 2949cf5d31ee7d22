#pragma once

#include <string>
#include <string_view>

#include "compiler/FlightInfo.h"

namespace tevaris {

inline constexpr std::string_view MissingPlanMessage = "The required flight plan does not exist";

// The Load of a window uses the profile's multipliers, its Load Flight Plan button the reload ones.
enum class LoadKind { WindowLoad, Reload };

// Reads the saved flight and its plan into the window's values, computes fuel on board and the
// take-off speeds and reports the plan loaded, or the failure of the step it stopped at.
// Returns true when the load ran to its end.
bool LoadFlight(FlightInfo& info, LoadKind kind);

// The plan name from the line after the saved flight's "[GPS" header.
std::string PlanNameFromLine(std::string_view line, std::string_view savedFlightFolder);

}  // namespace tevaris
