/*
 * Checks the constants of each aircraft window and the two calculations that use them: takeoff
 * speeds from fuel, and fuel on board from tank percentages. Small helpers fetch a window's
 * profile, choose one of its speed sets and turn the result into a "V1/Vr/V2" text that the tables
 * can state directly. The expected values are written out as literals instead of being computed
 * from the profile, so a changed constant shows up as a failing row. The tests change no shared
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreSupport.h"
#include "common/FleetTitles.h"
#include "compiler/AircraftProfile.h"

namespace tevaris::coretest {
namespace {

// Selects the speed set under test; failure traces print it as a number: 0 for Load, 1 for Reload,
// 2 for TotalFuel.
enum class Set { Load, Reload, TotalFuel };

SpeedSet SetOf(const AircraftProfile& p, Set set) {
  switch (set) {
    case Set::Load: return p.LoadSpeedSet();
    case Set::Reload: return p.ReloadSpeedSet();
    case Set::TotalFuel: return p.TotalFuelSpeedSet;
  }
  // Reached only by a value outside the enumerators; it gives every path a return value.
  return p.LoadSpeedSet();
}

// Takes reserve, divisor and speed set from the same profile, so a row needs only the window, the
// set and the fuel in gallons.
std::string Speeds(AircraftWindow window, Set set, double fuel) {
  const AircraftProfile& p = ProfileFor(window);
  return SpeedText(ComputeTakeoffSpeeds(fuel, p.Reserve, p.SpeedDivisor, SetOf(p, set)));
}

// One window and speed set with the speeds expected at two fuel amounts, and the exact gallon at
// which each speed first rises.
struct WorkedRow {
  AircraftWindow window;
  Set set;
  double full;
  const char* fullSpeeds;
  double half;
  const char* halfSpeeds;
  // First whole gallons at which V1, Vr, V2 leave their base, and the speed there; 0: not given.
  int firstV1, v1There, firstVr, vrThere, firstV2, v2There;
};

// The edges catch a formula that is off by one gallon or rounds differently. In the first row V1
// is still 126 at 862 gallons and becomes 127 at 863, while Vr leaves 132 at 743 and V2 leaves 150
// at 910.
TEST(ProfileSpeeds, WorkedValuesOfEveryWindow) {
  const WorkedRow rows[] = {
      {AircraftWindow::B737, Set::Load, 5300, "140/154/162", 2650, "132/141/155", 863, 127, 743, 133, 910, 151},
      {AircraftWindow::B737, Set::Reload, 5300, "138/151/160", 2650, "131/140/154", 910, 127, 772, 133, 973, 151},
      {AircraftWindow::A320, Set::Load, 6300, "138/148/163", 3150, "131/142/157", 1050, 126, 1155, 139, 1155, 154},
      {AircraftWindow::A320, Set::Reload, 6300, "138/148/163", 3150, "131/142/157", 1050, 126, 1155, 139, 1155, 154},
      {AircraftWindow::A300, Set::Load, 16313, "159/167/174", 8156, "143/151/156", 2124, 131, 2124, 139, 2083, 143},
      {AircraftWindow::CRJ, Set::Load, 895, "134/144/155", 447, "123/132/144", 128, 116, 156, 124, 128, 137},
      {AircraftWindow::RJ85, Set::Load, 3200, "118/133/152", 1600, "100/124/140", 2720, 115, 1450, 124, 960, 135},
      {AircraftWindow::RJ85, Set::Reload, 3200, "118/133/152", 1600, "100/124/140", 2720, 115, 1450, 124, 960, 135},
      {AircraftWindow::B747, Set::Load, 57275, "159/167/174", 28064, "142/150/156", 0, 0, 0, 0, 0, 0},
      {AircraftWindow::B747, Set::TotalFuel, 57275, "151/171/181", 28064, "141/155/171", 0, 0, 0, 0, 0, 0},
  };
  for (const WorkedRow& r : rows) {
    SCOPED_TRACE(std::string(Name(r.window)) + " set " + std::to_string(static_cast<int>(r.set)));
    EXPECT_EQ(Speeds(r.window, r.set, r.full), r.fullSpeeds);
    EXPECT_EQ(Speeds(r.window, r.set, r.half), r.halfSpeeds);
    // The B747 rows give no edges; their speeds at both fuel amounts have already been checked
    // above.
    if (r.firstV1 == 0) continue;
    const AircraftProfile& p = ProfileFor(r.window);
    const SpeedSet set = SetOf(p, r.set);
    const auto at = [&](int fuel) { return ComputeTakeoffSpeeds(fuel, p.Reserve, p.SpeedDivisor, set); };
    // Each speed is tested one gallon below its edge and on it. The step need not be one knot: V1
    // of the RJ85 goes from 100 straight to 115.
    EXPECT_EQ(at(r.firstV1 - 1).V1, set.V1Base);
    EXPECT_EQ(at(r.firstV1).V1, r.v1There);
    EXPECT_EQ(at(r.firstVr - 1).Vr, set.VrBase);
    EXPECT_EQ(at(r.firstVr).Vr, r.vrThere);
    EXPECT_EQ(at(r.firstV2 - 1).V2, set.V2Base);
    EXPECT_EQ(at(r.firstV2).V2, r.v2There);
  }
}

// Fuel at or below the reserve adds nothing to the bases, and a negative amount must not pull the
// speeds under them. One gallon above the reserve is still too little to gain a knot.
TEST(ProfileSpeeds, ReserveAndOneGallonMoreGiveTheBases) {
  const struct {
    AircraftWindow window;
    const char* bases;
  } rows[] = {
      {AircraftWindow::B737, "126/132/150"}, {AircraftWindow::A320, "125/138/153"},
      {AircraftWindow::A300, "130/138/142"}, {AircraftWindow::B747, "130/138/142"},
      {AircraftWindow::CRJ, "115/122/136"},  {AircraftWindow::RJ85, "100/118/130"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(Name(r.window));
    const int reserve = ProfileFor(r.window).Reserve;
    // Load and Reload start from the same bases even where they grow differently: the B737 reaches
    // 140/154/162 with one and 138/151/160 with the other at 5300 gallons.
    for (Set set : {Set::Load, Set::Reload}) {
      EXPECT_EQ(Speeds(r.window, set, reserve), r.bases);
      EXPECT_EQ(Speeds(r.window, set, reserve + 1), r.bases);
      EXPECT_EQ(Speeds(r.window, set, 0), r.bases);
      EXPECT_EQ(Speeds(r.window, set, -300), r.bases);
      // An amount this large fits no integer type, so the lower limit has to hold before any
      // conversion to one.
      EXPECT_EQ(Speeds(r.window, set, -1e300), r.bases);
    }
  }
  // The TotalFuel set of the B747 has bases of its own, 133/143/163 against 130/138/142 for the
  // other two sets.
  EXPECT_EQ(Speeds(AircraftWindow::B747, Set::TotalFuel, 5727), "133/143/163");
  EXPECT_EQ(Speeds(AircraftWindow::B747, Set::TotalFuel, 0), "133/143/163");
}

// A computed speed that has not reached its threshold is shown as the base, not as computed. Where
// the threshold lies well above the base, the shown speed therefore jumps instead of climbing knot
// by knot.
TEST(ProfileSpeeds, ThresholdsAboveTheBaseJumpToTheThreshold) {
  // RJ85: every threshold lies above its base; at 50 % V1 computes 108 and shows 100.
  const AircraftProfile& rj = ProfileFor(AircraftWindow::RJ85);
  EXPECT_EQ(ComputeTakeoffSpeeds(2719, rj.Reserve, rj.SpeedDivisor, rj.LoadSpeedSet()).V1, 100);
  EXPECT_EQ(ComputeTakeoffSpeeds(2720, rj.Reserve, rj.SpeedDivisor, rj.LoadSpeedSet()).V1, 115);
  EXPECT_EQ(ComputeTakeoffSpeeds(1600, rj.Reserve, rj.SpeedDivisor, rj.LoadSpeedSet()).V1, 100);
  // CRJ Vr: the formula gives 122 or 123 from 86 to 155 gallons; both show the base 122.
  const AircraftProfile& crj = ProfileFor(AircraftWindow::CRJ);
  for (int fuel = 86; fuel <= 155; ++fuel) {
    SCOPED_TRACE(fuel);
    EXPECT_EQ(ComputeTakeoffSpeeds(fuel, crj.Reserve, crj.SpeedDivisor, crj.LoadSpeedSet()).Vr, 122);
  }
  // Vr reaches its threshold of 124 here, so this is the first gallon at which it leaves the base.
  EXPECT_EQ(ComputeTakeoffSpeeds(156, crj.Reserve, crj.SpeedDivisor, crj.LoadSpeedSet()).Vr, 124);
  // A fraction of fuel on board counts: 447.5 gives what 447 gives.
  EXPECT_EQ(Speeds(AircraftWindow::CRJ, Set::Load, 447.5), "123/132/144");
  // V1 and V2 leave their bases at 128 gallons but Vr only at 156, so 134.25 gallons raises the
  // outer two by one knot and leaves Vr at 122.
  EXPECT_EQ(Speeds(AircraftWindow::CRJ, Set::Load, 134.25), "116/122/137");
}

// Such a fuel amount gives speeds far beyond the range of an int, so they must stay floating point
// throughout. The missing point in the text shows that V1 is still a whole number.
TEST(ProfileSpeeds, ExtremeFuelStaysFinite) {
  const TakeoffSpeeds s = ComputeTakeoffSpeeds(1e300, 531, 5300, ProfileFor(AircraftWindow::B737).LoadSpeedSet());
  EXPECT_GT(s.V1, 150);
  EXPECT_FALSE(NumberText(s.V1).empty());
  EXPECT_EQ(NumberText(s.V1).find('.'), std::string::npos);
}

// Each tank adds its capacity times its percentage over 100, and negative percentages subtract.
// For the B737 at -20/50/50 that is -300 + 750 + 1150 = 1600. With roundDown the sum is floored,
// so -5156.5 becomes -5157 where truncation would give -5156.
TEST(ProfileFuel, ComputeFuelOnBoardExamples) {
  const struct {
    AircraftWindow window;
    double left, right, center;
    bool roundDown;
    double total;
  } rows[] = {
      {AircraftWindow::B737, 50, 50, 50, false, 2650},
      {AircraftWindow::B737, 100, 100, 100, true, 5300},
      {AircraftWindow::B737, -20, 50, 50, false, 1600},
      {AircraftWindow::B737, -20, 0, 0, false, -300},
      {AircraftWindow::CRJ, 50, 50, 50, false, 447.5},
      {AircraftWindow::CRJ, 50, 50, 50, true, 447},
      {AircraftWindow::CRJ, 15, 15, 15, false, 134.25},
      {AircraftWindow::CRJ, 100, 100, 100, false, 895},
      {AircraftWindow::A300, 50, 50, 50, true, 8156},
      {AircraftWindow::A300, 50, 50, 50, false, 8156.5},
      {AircraftWindow::A300, 100, 100, 100, true, 16313},
      {AircraftWindow::A300, -50, 0, -50, true, -5157},  // towards minus infinity, not towards 0
      {AircraftWindow::A300, -50, 0, -50, false, -5156.5},
      {AircraftWindow::A320, 12.34, 100, 100, false, 4897.4400000000005},
      {AircraftWindow::RJ85, 50, 50, 50, false, 1600},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(Name(r.window)) + " " + NumberText(r.left) + "/" + NumberText(r.right) + "/" +
                 NumberText(r.center));
    const AircraftProfile& p = ProfileFor(r.window);
    // The argument orders differ: capacities go left, center, right, but percentages go left,
    // right, center. Swapping two would still pass the rows with equal percentages; the call after
    // this loop uses capacities of 100, 10000 and 1000000 to expose it.
    EXPECT_EQ(ComputeFuelOnBoard(p.LeftCapacity, p.CenterCapacity, p.RightCapacity, r.left, r.right,
                                 r.center, r.roundDown),
              r.total);
  }
  // Each percentage goes with its own capacity.
  EXPECT_DOUBLE_EQ(ComputeFuelOnBoard(100, 10000, 1000000, 1, 2, 3, false), 1 + 20000 + 300);
  // Rounding down a small negative total gives -1.
  EXPECT_EQ(ComputeFuelOnBoard(100, 100, 100, -0.5, 0, 0, true), -1);
}

// Each message repeats its limit as text, so changing a limit means changing the message and both
// columns here.
TEST(ProfileConstants, TitlesLimitsAndMessages) {
  const struct {
    AircraftWindow window;
    const char* title;
    int maxAltitude, maxV1, maxVr, maxV2;
    const char *altitudeMessage, *v1Message, *vrMessage, *v2Message;
  } rows[] = {
      {AircraftWindow::B737, "Tevaris Boeing 737-400", 39000, 150, 155, 162, "Max Altitude 39000 feet.",
       "Max v1 speed: 150 Knt", "Max Vr speed: 155 Knt", "Max V2 speed: 162 Knt"},
      {AircraftWindow::A320, "Tevaris Airbus A320-200", 39000, 140, 153, 165, "Max Altitude 39000 feet.",
       "Max v1 speed: 140 Knt", "Max Vr speed: 153 Knt", "Max V2 speed: 165 Knt"},
      {AircraftWindow::A300, "Tevaris Airbus A300-600", 37000, 160, 168, 175, "Max Altitude 37000 feet.",
       "Max v1 speed: 160 Knt", "Max Vr speed: 168 Knt", "Max V2 speed: 175 Knt"},
      {AircraftWindow::B747, "Tevaris Boeing 747-400", 37000, 151, 175, 190, "Max Altitude 37000 feet.",
       "Max v1 speed: 151 Knt", "Max Vr speed: 175 Knt", "Max V2 speed: 190 Knt"},
      {AircraftWindow::CRJ, "Tevaris CRJ 100", 51000, 135, 150, 165, "Max Altitude 51000 feet.",
       "Max v1 speed: 135 Knt", "Max Vr speed: 150 Knt", "Max V2 speed: 165 Knt"},
      {AircraftWindow::RJ85, "Tevaris RJ-85", 37000, 150, 155, 162, "Max Altitude 37000 feet.",
       "Max v1 speed: 150 Knt", "Max Vr speed: 155 Knt", "Max V2 speed: 162 Knt"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(Name(r.window));
    const AircraftProfile& p = ProfileFor(r.window);
    EXPECT_EQ(p.window, r.window);
    EXPECT_EQ(p.title, r.title);
    // Title and window must lead to each other, since the profile holds one direction and
    // MatchFleetTitle the other.
    EXPECT_EQ(MatchFleetTitle(r.title), r.window);
    EXPECT_EQ(p.MaxAltitude, r.maxAltitude);
    EXPECT_EQ(p.MaxV1, r.maxV1);
    EXPECT_EQ(p.MaxVr, r.maxVr);
    EXPECT_EQ(p.MaxV2, r.maxV2);
    EXPECT_EQ(p.MaxAltitudeMessage, r.altitudeMessage);
    EXPECT_EQ(p.MaxV1Message, r.v1Message);
    EXPECT_EQ(p.MaxVrMessage, r.vrMessage);
    EXPECT_EQ(p.MaxV2Message, r.v2Message);
    EXPECT_EQ(p.SixTanks, r.window == AircraftWindow::B747);
  }
  // The six tank capacities and the total are separate constants. The sum check keeps them
  // consistent, and the literal below catches a change made to both sides together.
  const AircraftProfile& b747 = ProfileFor(AircraftWindow::B747);
  EXPECT_EQ(b747.LeftCapacity + b747.RightCapacity + b747.CenterCapacity + b747.LeftAuxCapacity +
                b747.RightAuxCapacity + b747.Center2Capacity,
            b747.TotalCapacity);
  EXPECT_EQ(b747.TotalCapacity, 57275);
}

TEST(ProfileConstants, FleetTitlesInTheirOrderAndMatchedExactly) {
  const char* order[] = {"Tevaris Boeing 737-400", "Tevaris CRJ 100", "Tevaris Airbus A320-200",
                         "Tevaris Airbus A300-600", "Tevaris Boeing 747-400", "Tevaris RJ-85"};
  // The index runs to the size of FleetTitles, so a title added there needs its entry in order as
  // well.
  for (std::size_t i = 0; i < FleetTitles.size(); ++i) EXPECT_EQ(FleetTitles[i].title, order[i]);
  // Near misses in case, leading or trailing space and length are refused, as is the empty text.
  for (const char* title : {"tevaris boeing 737-400", "Tevaris Boeing 737-400 ", "Tevaris CRJ",
                            " Tevaris RJ-85", ""}) {
    EXPECT_FALSE(IsFleetTitle(title)) << title;
  }
}

}  // namespace
}  // namespace tevaris::coretest
