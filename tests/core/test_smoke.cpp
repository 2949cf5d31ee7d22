/*
 * Checks in one pass that profile lookup, speed formula and number text work together, using the
 * B737 with full tanks.
 */
#include <gtest/gtest.h>

#include "common/NumberText.h"
#include "compiler/AircraftProfile.h"

namespace tevaris {
TEST(Smoke, SpeedsAtFullTanks) {
  const AircraftProfile& p = ProfileFor(AircraftWindow::B737);
  const TakeoffSpeeds s = ComputeTakeoffSpeeds(5300, p.Reserve, p.SpeedDivisor, p.LoadSpeedSet());
  EXPECT_EQ(NumberText(s.V1) + "/" + NumberText(s.Vr) + "/" + NumberText(s.V2), "140/154/162");
}
}  // namespace tevaris
