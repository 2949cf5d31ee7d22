#pragma once

#include <string>

namespace tevaris {

// The simulator's saved-flights folder, shared by the whole program. The names of the saved flight
// and its plan are joined to it directly, with nothing in between.
const std::string& SavedFlightFolder();
void SetSavedFlightFolder(std::string folder);

inline constexpr const char* SavedFlightFileName = "Tevaris.FLT";
std::string SavedFlightPath();

}  // namespace tevaris
