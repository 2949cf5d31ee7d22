/*
 * Drives the tank boxes of a window as a user would and checks what follows from each change. An
 * accepted percentage leads to a new fuel on board, then to V1, Vr and V2. A refused one shows a
 * message and sets the box to 100, and that write starts a run of its own which gives the fuel and
 * speeds. Each test builds its own Window, whose logs of writes, events and messages are what the
 * checks read. Tests that need a starting state write it first and then clear the log, so that
 * only the step under test is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreSupport.h"
#include "compiler/TankEdit.h"

namespace tevaris::coretest {
namespace {

// The order is left, center, right, the same as in the rows of TankRow.
constexpr Field kTankFields[] = {Field::Text8, Field::Text14, Field::Text9};
// The B747 is absent because it has six tanks.
constexpr AircraftWindow kThreeTankWindows[] = {AircraftWindow::B737, AircraftWindow::A320,
                                                AircraftWindow::A300, AircraftWindow::CRJ,
                                                AircraftWindow::RJ85};

struct TankRow {
  AircraftWindow window;
  const char *left, *center, *right;  // Text8 / Text14 / Text9
  const char* fuel;
  const char* speeds;
};

// A field other than Text8 or Text14 yields the right tank's text, so pass only members of
// kTankFields.
const char* TextFor(const TankRow& row, Field field) {
  return field == Field::Text8 ? row.left : field == Field::Text14 ? row.center : row.right;
}

// The result depends on all three boxes, not on the order of typing, so every row runs once with
// each box written last. In the B737 row "50%", "7 5", "1,5" the texts read as 50, 75 and 1, which
// gives 750 + 1725 + 15 = 2490 gallons.
TEST(TankEdit, WorkedValuesWhicheverBoxChangedLast) {
  const TankRow rows[] = {
      {AircraftWindow::B737, "100", "100", "100", "5300", "140/154/162"},
      {AircraftWindow::B737, "50", "50", "50", "2650", "132/141/155"},
      {AircraftWindow::B737, "50", "50", "100", "3400", "134/145/157"},
      {AircraftWindow::B737, "10", "10", "10", "530", "126/132/150"},
      {AircraftWindow::B737, "", "", "", "0", "126/132/150"},
      {AircraftWindow::B737, "-20", "50", "50", "1600", "129/137/152"},
      {AircraftWindow::B737, "-20", "", "", "-300", "126/132/150"},
      {AircraftWindow::B737, "50%", "7 5", "1,5", "2490", "131/141/155"},
      {AircraftWindow::B737, "abc", "", "", "0", "126/132/150"},
      {AircraftWindow::A320, "100", "100", "100", "6300", "138/148/163"},
      {AircraftWindow::A320, "12.34", "100", "100", "4897.44", "135/146/161"},
      {AircraftWindow::A300, "50", "50", "50", "8156", "143/151/156"},
      {AircraftWindow::A300, "100", "100", "100", "16313", "159/167/174"},
      {AircraftWindow::A300, "-50", "-50", "", "-5157", "130/138/142"},
      {AircraftWindow::CRJ, "50", "50", "50", "447.5", "123/132/144"},
      {AircraftWindow::CRJ, "15", "15", "15", "134.25", "116/122/137"},
      {AircraftWindow::CRJ, "100", "100", "100", "895", "134/144/155"},
      {AircraftWindow::RJ85, "50", "50", "50", "1600", "100/124/140"},
      {AircraftWindow::RJ85, "100", "100", "100", "3200", "118/133/152"},
  };
  for (const TankRow& row : rows) {
    for (Field last : kTankFields) {
      SCOPED_TRACE(std::string(Name(row.window)) + " " + row.left + "/" + row.center + "/" + row.right +
                   ", last " + std::string(FieldName(last)));
      Window w(row.window);
      for (Field field : kTankFields) {
        if (field != last) w.info.Write(field, TextFor(row, field));
      }
      w.info.Write(last, "x");  // so that the last write is a change even when it empties the box
      w.ClearLog();
      w.info.Write(last, TextFor(row, last));
      EXPECT_EQ(w.Fuel(), row.fuel);
      EXPECT_EQ(w.Speeds(), row.speeds);
      EXPECT_TRUE(w.sink.shown.empty());
      // The boxes keep the text as typed.
      for (Field field : kTankFields) EXPECT_EQ(w.info.Text(field), TextFor(row, field));
    }
  }
}

// Half of the left tank's 1500 gallons is 750. That is enough for Vr to reach 133, from 743
// gallons on, but not for V1 at 863 or V2 at 910, which show their bases.
TEST(TankEdit, WritesFuelThenV1VrV2) {
  Window w(AircraftWindow::B737);
  w.info.Write(Field::Text8, "50");
  EXPECT_EQ(w.writes, (Writes{{Field::Text8, "50"},
                              {Field::FuelOnBoard, "750"},
                              {Field::V1, "126"},
                              {Field::Vr, "133"},
                              {Field::V2, "150"}}));
  // The next edit writes only the texts that change.
  w.ClearLog();
  w.info.Write(Field::Text9, "50");
  EXPECT_EQ(w.writes, (Writes{{Field::Text9, "50"}, {Field::FuelOnBoard, "1500"}, {Field::V1, "128"},
                              {Field::Vr, "136"}, {Field::V2, "152"}}));
}

// Type writes the box once per character, so the range test runs on each partial text. On the left
// box of the B737, "1" gives 15 gallons and "15" gives 225; "150" is refused, and the reset to 100
// gives 1500.
TEST(TankEdit, TypingAboveOneHundredIsResetInEveryBoxOfEveryWindow) {
  for (AircraftWindow window : kThreeTankWindows) {
    for (Field box : kTankFields) {
      SCOPED_TRACE(std::string(Name(window)) + " " + std::string(FieldName(box)));
      Window w(window);
      w.Type(box, "150");
      EXPECT_EQ(w.WritesOf(box), (std::vector<std::string>{"1", "15", "150", "100"}));
      EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 "}));
      EXPECT_EQ(w.info.Text(box), "100");
      // Fuel on board and speeds are those of 100 in that box; "150" never reaches them.
      const AircraftProfile& p = w.profile;
      // With the other two boxes empty, 100 percent of one box is exactly that tank's capacity.
      const int capacity = box == Field::Text8 ? p.LeftCapacity : box == Field::Text9 ? p.RightCapacity
                                                                                      : p.CenterCapacity;
      EXPECT_EQ(w.Fuel(), std::to_string(capacity));
      EXPECT_EQ(w.WritesOf(Field::FuelOnBoard).size(), 3u);  // for 1, 15 and 100
    }
  }
}

// The boxes left at 50 still count after the reset: 750 + 1150 + 1500 = 3400 gallons.
TEST(TankEdit, OneHundredFiftyInTheRightTankGivesTheRowForOneHundred) {
  Window w(AircraftWindow::B737);
  w.info.Write(Field::Text8, "50");
  w.info.Write(Field::Text14, "50");
  w.ClearLog();
  w.Type(Field::Text9, "150");
  EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 "}));
  EXPECT_EQ(w.Fuel(), "3400");
  EXPECT_EQ(w.Speeds(), "134/145/157");
  // The box is reset only after the message, and the refused run writes nothing else.
  const std::vector<std::string>& e = w.events;
  const auto refused = std::find(e.begin(), e.end(), "Text9=150");
  // Without the refused event there is no slice to compare, so the test stops here.
  ASSERT_NE(refused, e.end());
  EXPECT_EQ(std::vector<std::string>(refused, std::min(refused + 4, e.end())),
            (std::vector<std::string>{"Text9=150", "! Range allowed: 10 to 100 ", "Text9=100", "FuelOnBoard=3400"}));
}

// The value read is what counts, not the text: "10 1" reads as 101 and is refused, while "100,9"
// reads as 100 and passes. There is no lower bound, so 0 and -20 pass too. "-1E400" is refused
// because it reads as minus infinity.
TEST(TankEdit, RangeTestIsStrictlyAboveOneHundred) {
  const struct {
    const char* typed;
    bool refused;
  } rows[] = {
      {"100", false},   {"100.0", false}, {"100.000001", true}, {"100.5", true}, {"101", true},
      {"1E3", true},    {"1E2", false},   {"1E400", true},      {"1E999", true}, {"-1E400", true},
      {"E999", false},  // no digit before the E: reads 0
      {"-20", false},   {"0", false},     {"", false},          {"abc", false},  {"10 1", true},
      {"100,9", false}, {"  99", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("typed \"") + r.typed + "\"");
    Window w(AircraftWindow::B737);
    w.info.Write(Field::Text14, "50");  // so that every typed text, the empty one too, is a change
    w.ClearLog();
    w.info.Write(Field::Text14, r.typed);
    if (r.refused) {
      EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 "}));
      EXPECT_EQ(w.info.Text(Field::Text14), "100");
      // The reset leaves the center tank full and the others empty, which is 2300 gallons on the
      // B737.
      EXPECT_EQ(w.Fuel(), "2300");
      EXPECT_EQ(w.Speeds(), "131/140/154");
      // The refused run writes nothing but the reset.
      EXPECT_EQ(w.writes[1], (std::pair<Field, std::string>{Field::Text14, "100"}));
    } else {
      EXPECT_TRUE(w.sink.shown.empty());
      EXPECT_EQ(w.info.Text(Field::Text14), r.typed);
    }
  }
}

TEST(TankEdit, HugeValuesInEveryWindowKeepTheProgramGoing) {
  for (AircraftWindow window : kThreeTankWindows) {
    // -1E308 fits in a double and is not above 100, yet it is refused too. With the 1500 gallons
    // of the B737's left tank the total would be -1.5E309, outside the range of a double.
    for (const char* typed : {"1E400", "1E308", "-1E308", "-1E400"}) {
      SCOPED_TRACE(std::string(Name(window)) + " " + typed);
      Window w(window);
      w.info.Write(Field::Text8, typed);
      EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 "}));
      EXPECT_EQ(w.info.Text(Field::Text8), "100");
      EXPECT_EQ(w.Fuel(), std::to_string(w.profile.LeftCapacity));
    }
  }
}

TEST(TankEdit, LargeNegativeTotalsReadBackAsShown) {
  // Huge but representable negative percentages pass the range test; the total still shows.
  Window w(AircraftWindow::B737);
  w.info.Write(Field::Text8, "-1E300");
  EXPECT_TRUE(w.sink.shown.empty());
  // -1E300 percent of 1500 gallons is -1.5E301, written out as -15 and 300 zeros since fuel texts
  // carry no exponent.
  EXPECT_EQ(w.Fuel(), "-15" + std::string(300, '0'));
  EXPECT_EQ(w.Speeds(), "126/132/150");
  w.info.Write(Field::Text8, "-0.0000001");
  EXPECT_EQ(w.Fuel(), "-0.0000015");
}

TEST(TankEdit, FuelTextFollowsTheDecimalSign) {
  GlobalsGuard guard;
  // Set before any Window exists, so that every fuel text in this test is written with the comma.
  SetDecimalSign(",");
  Window w(AircraftWindow::CRJ);
  for (Field field : kTankFields) w.info.Write(field, "50");
  EXPECT_EQ(w.Fuel(), "447,5");
  EXPECT_EQ(w.Speeds(), "123/132/144");
  // A320 12.34 is read with a point, shown with the setting's comma, and used as shown.
  Window a(AircraftWindow::A320);
  a.info.Write(Field::Text14, "100");
  a.info.Write(Field::Text9, "100");
  // 12.34 percent of 1600 gallons is 197.44, and the two full tanks add 4700. Had the point ended
  // the number, 12 percent would give 4892 instead.
  a.info.Write(Field::Text8, "12.34");
  EXPECT_EQ(a.Fuel(), "4897,44");
  EXPECT_EQ(a.Speeds(), "135/146/161");
}

TEST(TankEdit, FullTanksAgainAfterAnEdit) {
  Window w(AircraftWindow::B737);
  for (Field field : kTankFields) w.info.Write(field, "100");
  // 99 percent takes 15 gallons off the left tank, so the write of 100 below is a real change that
  // runs the calculation again.
  w.info.Write(Field::Text8, "99");
  EXPECT_EQ(w.Fuel(), "5285");
  w.ClearLog();
  w.info.Write(Field::Text8, "100");
  EXPECT_EQ(w.Fuel(), "5300");
  EXPECT_EQ(w.Speeds(), "140/154/162");
  EXPECT_TRUE(w.sink.shown.empty());  // V2 162 equals MaxV2 and passes
}

// Messages gather in the sink over the whole climb, so one check at the end covers every step.
TEST(TankEdit, WithinRangeNoWindowReachesItsSpeedLimits) {
  for (AircraftWindow window : kThreeTankWindows) {
    SCOPED_TRACE(Name(window));
    Window w(window);
    for (int percent = 0; percent <= 100; percent += 5) {
      // The boxes rise one after another, so uneven fillings such as 55/50/50 are passed through
      // as well as equal ones.
      for (Field field : kTankFields) w.info.Write(field, std::to_string(percent));
    }
    EXPECT_TRUE(w.sink.shown.empty());
  }
}

}  // namespace
}  // namespace tevaris::coretest
