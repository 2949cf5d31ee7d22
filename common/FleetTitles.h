#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tevaris {

// The six compiler windows, one per aircraft of the fleet.
enum class AircraftWindow { B737, CRJ, A320, A300, B747, RJ85 };

struct FleetTitle {
  std::string_view title;
  AircraftWindow window;
  std::string_view windowName;
};

// In the order in which a saved flight's title is tested against them.
inline constexpr std::array<FleetTitle, 6> FleetTitles{{
    {"Tevaris Boeing 737-400", AircraftWindow::B737, "B737"},
    {"Tevaris CRJ 100", AircraftWindow::CRJ, "CRJ"},
    {"Tevaris Airbus A320-200", AircraftWindow::A320, "A320"},
    {"Tevaris Airbus A300-600", AircraftWindow::A300, "A300"},
    {"Tevaris Boeing 747-400", AircraftWindow::B747, "B747"},
    {"Tevaris RJ-85", AircraftWindow::RJ85, "RJ85"},
}};

// Exact match: same characters, same case, same length.
std::optional<AircraftWindow> MatchFleetTitle(std::string_view title);
bool IsFleetTitle(std::string_view title);
std::string_view WindowName(AircraftWindow window);

}  // namespace tevaris
