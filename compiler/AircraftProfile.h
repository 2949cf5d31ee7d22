#pragma once

#include <string_view>

#include "common/FleetTitles.h"

namespace tevaris {

// Multipliers, bases and thresholds of the take-off speed formula, in knots.
struct SpeedSet {
  int V1Factor, VrFactor, V2Factor;
  int V1Base, VrBase, V2Base;
  int V1Threshold, VrThreshold, V2Threshold;
};

// The constants of one compiler window. Capacities and fuel are in US gallons.
struct AircraftProfile {
  AircraftWindow window;
  std::string_view title;
  int LeftCapacity, CenterCapacity, RightCapacity;
  int Reserve;
  int SpeedDivisor;
  int V1Factor, VrFactor, V2Factor;
  int ReloadV1Factor, ReloadVrFactor, ReloadV2Factor;
  int V1Base, VrBase, V2Base;
  int V1Threshold, VrThreshold, V2Threshold;
  bool RoundDownEditTotal;
  int MaxAltitude, MaxV1, MaxVr, MaxV2;
  std::string_view MaxAltitudeMessage, MaxV1Message, MaxVrMessage, MaxV2Message;
  // Only the 747-400 has six tanks and one total-fuel field; the others leave these at 0.
  bool SixTanks;
  int LeftAuxCapacity, RightAuxCapacity, Center2Capacity, TotalCapacity;
  SpeedSet TotalFuelSpeedSet;

  SpeedSet LoadSpeedSet() const;
  SpeedSet ReloadSpeedSet() const;
};

const AircraftProfile& ProfileFor(AircraftWindow window);

// Fuel on board from the three tank percentages; rounded down (towards minus infinity) on request.
double ComputeFuelOnBoard(int leftCapacity, int centerCapacity, int rightCapacity, double leftPercent,
                          double rightPercent, double centerPercent, bool roundDown);

struct TakeoffSpeeds {
  // Whole numbers of knots; doubles because fuel from the files has no upper bound.
  double V1, Vr, V2;
};

TakeoffSpeeds ComputeTakeoffSpeeds(double fuelOnBoard, int reserve, int speedDivisor,
                                   const SpeedSet& set);

}  // namespace tevaris
