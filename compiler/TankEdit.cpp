/*
 * Recomputes fuel on board and the take-off speeds after a percentage changes. An accepted edit
 * writes the gallons first, because WriteTakeoffSpeeds reads them back from the text of
 * FuelOnBoard. A refused edit writes "100" instead, and that nested Write runs the whole
 * calculation again, so the outer call must stop there.
 */
#include "compiler/TankEdit.h"

#include <cmath>

#include "common/NumberText.h"

namespace tevaris {
namespace {

// A percentage or total beyond the double range is refused like one above 100.
bool OutOfRange(double percent, double total) {
  // Exactly 100 passes, so the value that RefuseAndReset writes is not refused in turn.
  return IsBeyondRange(percent) || IsBeyondRange(total) || percent > 100;
}

void RefuseAndReset(FlightInfo& info, Field changed) {
  info.Messages().Show(RangeMessage);
  info.Write(changed, "100");
}

}  // namespace

bool WriteTakeoffSpeeds(FlightInfo& info, const SpeedSet& set) {
  const std::optional<double> fuel = ReadNumberText(info.Text(Field::FuelOnBoard));
  if (!fuel) return false;
  const AircraftProfile& profile = info.Profile();
  const TakeoffSpeeds speeds =
      ComputeTakeoffSpeeds(*fuel, profile.Reserve, profile.SpeedDivisor, set);
  // Each speed passes through Write, so one above the aircraft's limit shows that limit's message
  // and ends up as the limit.
  info.Write(Field::V1, NumberText(speeds.V1));
  info.Write(Field::Vr, NumberText(speeds.Vr));
  info.Write(Field::V2, NumberText(speeds.V2));
  return true;
}

void ApplyTankEdit(FlightInfo& info, Field changed) {
  const AircraftProfile& profile = info.Profile();
  const double left = ReadLeadingNumber(info.Text(Field::Text8));
  const double right = ReadLeadingNumber(info.Text(Field::Text9));
  const double center = ReadLeadingNumber(info.Text(Field::Text14));
  const double total = ComputeFuelOnBoard(profile.LeftCapacity, profile.CenterCapacity,
                                          profile.RightCapacity, left, right, center,
                                          profile.RoundDownEditTotal);
  // Only the changed tank's percentage is tested against 100, while the total covers all three
  // tanks.
  const double percent = changed == Field::Text8 ? left : changed == Field::Text9 ? right : center;
  if (OutOfRange(percent, total)) {
    RefuseAndReset(info, changed);
    return;
  }
  info.Write(Field::FuelOnBoard, NumberText(total));
  WriteTakeoffSpeeds(info, profile.LoadSpeedSet());
}

void ApplyTotalFuelEdit(FlightInfo& info) {
  const AircraftProfile& profile = info.Profile();
  const double percent = ReadLeadingNumber(info.Text(Field::Text14));
  // Part gallons are dropped: with a TotalCapacity of 999, 50 percent gives 499.5 and is stored as
  // 499.
  const double gallons = std::floor(percent * profile.TotalCapacity / 100);
  if (OutOfRange(percent, gallons)) {
    RefuseAndReset(info, Field::Text14);
    return;
  }
  info.Write(Field::FuelOnBoard, NumberText(gallons));
  WriteTakeoffSpeeds(info, profile.TotalFuelSpeedSet);
}

}  // namespace tevaris
