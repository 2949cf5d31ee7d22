/*
 * Linear scans of the FleetTitles table turn a saved title into its window, or a window into its
 * short name.
 */
#include "common/FleetTitles.h"

namespace tevaris {

std::optional<AircraftWindow> MatchFleetTitle(std::string_view title) {
  for (const FleetTitle& entry : FleetTitles) {
    if (entry.title == title) return entry.window;
  }
  return std::nullopt;
}

bool IsFleetTitle(std::string_view title) { return MatchFleetTitle(title).has_value(); }

std::string_view WindowName(AircraftWindow window) {
  for (const FleetTitle& entry : FleetTitles) {
    if (entry.window == window) return entry.windowName;
  }
  // Reached only by a window with no table row, so callers get an empty name.
  return {};
}

}  // namespace tevaris
