/*
 * Works out fuel on board and take-off speeds from a constant table with one row per aircraft
 * window. ProfileFor picks the row, ComputeFuelOnBoard turns capacities and percentages into
 * gallons, and ComputeTakeoffSpeeds scales the gallons above the reserve by the factors of a speed
 * set. The two calculations take plain numbers and keep no state, so the caller must pass them
 * values from the same row.
 */
#include "compiler/AircraftProfile.h"

#include <array>
#include <cmath>

namespace tevaris {
namespace {

constexpr SpeedSet kNoSpeedSet{0, 0, 0, 0, 0, 0, 0, 0, 0};

// clang-format off
constexpr std::array<AircraftProfile, 6> kProfiles{{
    {AircraftWindow::B737, "Tevaris Boeing 737-400", 1500, 2300, 1500, 531, 5300,
     16, 25, 14, 14, 22, 12, 126, 132, 150, 115, 124, 135, false,
     39000, 150, 155, 162,
     "Max Altitude 39000 feet.", "Max v1 speed: 150 Knt", "Max Vr speed: 155 Knt",
     "Max V2 speed: 162 Knt",
     false, 0, 0, 0, 0, kNoSpeedSet},
    {AircraftWindow::CRJ, "Tevaris CRJ 100", 268, 359, 268, 85, 850,
     20, 24, 20, 20, 24, 20, 115, 122, 136, 115, 124, 135, false,
     51000, 135, 150, 165,
     "Max Altitude 51000 feet.", "Max v1 speed: 135 Knt", "Max Vr speed: 150 Knt",
     "Max V2 speed: 165 Knt",
     false, 0, 0, 0, 0, kNoSpeedSet},
    {AircraftWindow::A320, "Tevaris Airbus A320-200", 1600, 3100, 1600, 630, 6300,
     15, 12, 12, 15, 12, 12, 125, 138, 153, 115, 124, 135, false,
     39000, 140, 153, 165,
     "Max Altitude 39000 feet.", "Max v1 speed: 140 Knt", "Max Vr speed: 153 Knt",
     "Max V2 speed: 165 Knt",
     false, 0, 0, 0, 0, kNoSpeedSet},
    {AircraftWindow::A300, "Tevaris Airbus A300-600", 6000, 4313, 6000, 1630, 16300,
     33, 33, 36, 33, 33, 36, 130, 138, 142, 130, 138, 142, true,
     37000, 160, 168, 175,
     "Max Altitude 37000 feet.", "Max v1 speed: 160 Knt", "Max Vr speed: 168 Knt",
     "Max V2 speed: 175 Knt",
     false, 0, 0, 0, 0, kNoSpeedSet},
    {AircraftWindow::B747, "Tevaris Boeing 747-400", 16715, 19545, 16715, 5727, 57275,
     33, 33, 36, 33, 33, 36, 130, 138, 142, 130, 138, 142, true,
     37000, 151, 175, 190,
     "Max Altitude 37000 feet.", "Max v1 speed: 151 Knt", "Max Vr speed: 175 Knt",
     "Max V2 speed: 190 Knt",
     true, 500, 500, 3300, 57275, {21, 32, 21, 133, 143, 163, 133, 143, 163}},
    {AircraftWindow::RJ85, "Tevaris RJ-85", 1000, 1200, 1000, 320, 3200,
     20, 17, 25, 20, 17, 25, 100, 118, 130, 115, 124, 135, false,
     37000, 150, 155, 162,
     "Max Altitude 37000 feet.", "Max v1 speed: 150 Knt", "Max Vr speed: 155 Knt",
     "Max V2 speed: 162 Knt",
     false, 0, 0, 0, 0, kNoSpeedSet},
}};
// clang-format on

double Speed(bool computed, double excess, int factor, int divisor, int base, int threshold) {
  if (!computed) return base;
  // excess is a double, so nothing is cut before floor. A full 737-400 holds 5300 gallons, 4769
  // over its reserve of 531: 4769 * 16 / 5300 is about 14.4, giving a V1 of 14 + 126 = 140.
  const double speed = std::floor(excess * factor / divisor) + base;
  // A result under the threshold falls back to the base instead of rising to the threshold. The
  // RJ-85's V1 stays at 100 until the formula reaches 115, then jumps there.
  return speed < threshold ? base : speed;
}

}  // namespace

SpeedSet AircraftProfile::LoadSpeedSet() const {
  return {V1Factor, VrFactor, V2Factor, V1Base, VrBase, V2Base, V1Threshold, VrThreshold,
          V2Threshold};
}

// Differs from LoadSpeedSet in the factors alone. The values are positional and must follow the
// member order of SpeedSet.
SpeedSet AircraftProfile::ReloadSpeedSet() const {
  return {ReloadV1Factor, ReloadVrFactor, ReloadV2Factor, V1Base, VrBase, V2Base,
          V1Threshold,    VrThreshold,    V2Threshold};
}

const AircraftProfile& ProfileFor(AircraftWindow window) {
  for (const AircraftProfile& profile : kProfiles) {
    if (profile.window == window) return profile;
  }
  // A window without a row gets the 737-400's constants.
  return kProfiles[0];
}

// The capacities run left, center, right but the percentages left, right, center; a swap would
// compile unnoticed.
double ComputeFuelOnBoard(int leftCapacity, int centerCapacity, int rightCapacity, double leftPercent,
                          double rightPercent, double centerPercent, bool roundDown) {
  const double left = leftPercent * leftCapacity / 100;
  const double right = rightPercent * rightCapacity / 100;
  const double center = centerPercent * centerCapacity / 100;
  const double total = left + right + center;
  return roundDown ? std::floor(total) : total;
}

TakeoffSpeeds ComputeTakeoffSpeeds(double fuelOnBoard, int reserve, int speedDivisor,
                                   const SpeedSet& set) {
  const double excess = fuelOnBoard - reserve;
  // Without this test, fuel just under the reserve would lower a speed: an excess of -1 gives a
  // floor of -1 and a 737-400 V1 of 125, which the threshold of 115 lets through.
  const bool computed = excess > 0;
  return {Speed(computed, excess, set.V1Factor, speedDivisor, set.V1Base, set.V1Threshold),
          Speed(computed, excess, set.VrFactor, speedDivisor, set.VrBase, set.VrThreshold),
          Speed(computed, excess, set.V2Factor, speedDivisor, set.V2Base, set.V2Threshold)};
}

}  // namespace tevaris
