/*
 * Checks the fuel, speeds and messages of the six-tank window after a load and after typing the
 * total percentage. Load tests write a saved flight and usually a plan into a temporary folder,
 * run LoadFlight and compare the stored texts. The load sums the tanks in gallons, turns the sum
 * into a whole percentage of 57275, and the change operation of Text14 then works the gallons out
 * again, so a result can be cut off twice. The FlightFolder has to exist before LoadFlight runs,
 * because its constructor sets the global folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSupport.h"
#include "compiler/FlightLoader.h"
#include "compiler/TankEdit.h"

namespace tevaris::coretest {
namespace {

const char* const kLoaded = "Flight Plan EDDF to LIRF Loaded";
const char* const kRange = "Range allowed: 10 to 100 ";

// FILENAME selects the plan, so a load gets past the plan step only if the test also creates "EDDF
// to LIRF" in the folder.
std::vector<std::string> SixTankFlight(const std::vector<std::string>& tankLines) {
  std::vector<std::string> lines = {"[Main]", "[GPS_Engine.0]", "FILENAME=EDDF to LIRF",
                                    "Aircraft=Tevaris Boeing 747-400", "[fuel]"};
  lines.insert(lines.end(), tankLines.begin(), tankLines.end());
  lines.push_back("[Engines]");
  return lines;
}

std::vector<std::string> AllTanksAt(const std::string& p) {
  return {"LeftMain=" + p, "RightMain=" + p, "LeftAux=" + p, "Center=" + p, "RightAux=" + p, "Center 2=" + p};
}

// The 747-400 window with the fuel on board it showed when the load turned the six-tank sum into
// the total percentage: the observer sees Text14 stored before its change operation runs.
struct B747Window : Window {
  // This observer takes the place of the one set by the base constructor, so it has to call Stored
  // itself or writes and events would stay empty.
  B747Window() : Window(AircraftWindow::B747) {
    info.SetObserver([this](Field field, const std::string& text) {
      Stored(field, text);
      // FuelOnBoard still holds the tank sum here when the load stores the total percentage. A
      // later store of Text14 overwrites the value, so the last one counts.
      if (field == Field::Text14) fuelAtLastPercent = info.Text(Field::FuelOnBoard);
    });
  }
  std::string fuelAtLastPercent;
};

// Both steps cut off the fraction. At 77 % the tanks hold 44101.75 gallons, kept as 44101; that is
// just under 77 % of 57275, kept as 76; and 76 % gives 43529. At 80 % the sum is exactly 45820, so
// the percentage survives.
TEST(B747Load, SixTanksAtOnePercentage) {
  const struct {
    const char* tanks;  // nullptr: no tank lines
    const char* fuelAfterFlight;
    bool percentChanges;  // whether the total percentage differs from the centre value
    const char* text14;
    const char* fuelAtEnd;
    const char* speeds;
    Messages messages;
  } rows[] = {
      {"100", "57275", false, "100", "57275", "151/167/174", {"Max v1 speed: 151 Knt", kLoaded}},
      {"80", "45820", false, "80", "45820", "151/161/167", {"Max v1 speed: 151 Knt", kLoaded}},
      {"77", "44101", true, "76", "43529", "151/159/165", {kLoaded}},
      {"50", "28637", true, "49", "28064", "142/150/156", {kLoaded}},
      {"10", "5727", true, "9", "5154", "130/138/142", {kLoaded}},
      {"50.000000", "28637", true, "49", "28064", "142/150/156", {kLoaded}},
      {nullptr, "0", true, "0", "0", "130/138/142", {kLoaded}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tanks ? r.tanks : "no tank lines");
    FlightFolder folder;
    folder.SavedFlight(SixTankFlight(r.tanks ? AllTanksAt(r.tanks) : std::vector<std::string>{}));
    folder.Plan("EDDF to LIRF", PlanLines());
    B747Window w;
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text14), r.text14);
    EXPECT_EQ(w.Fuel(), r.fuelAtEnd);
    EXPECT_EQ(w.Speeds(), r.speeds);
    EXPECT_EQ(w.sink.shown, r.messages);
    // The load stores the centre value in Text14 first and the total percentage later. If both
    // texts are equal, the second write does not reach the observer, so the tank sum has to be
    // taken from the last stored FuelOnBoard.
    if (r.percentChanges) {
      EXPECT_EQ(w.fuelAtLastPercent, r.fuelAfterFlight);
    } else {
      EXPECT_EQ(w.WritesOf(Field::Text14), (std::vector<std::string>{r.text14}));
      EXPECT_EQ(w.WritesOf(Field::FuelOnBoard).back(), r.fuelAfterFlight);
    }
    EXPECT_EQ(w.info.Text(Field::Text8), "");
    EXPECT_EQ(w.info.Text(Field::Text9), "");
  }
}

TEST(B747Load, ReloadComputesTheSameAsTheFirstLoad) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight(AllTanksAt("50")));
  folder.Plan("EDDF to LIRF", PlanLines());
  B747Window w;
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  w.ClearLog();
  // The reload has to start from the saved 50 % again. Starting from the 28064 gallons on show
  // would give just under 49 %, cut to 48, and the fuel would shrink.
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::Reload));
  EXPECT_EQ(w.Fuel(), "28064");
  EXPECT_EQ(w.Speeds(), "142/150/156");
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
}

// A full main tank counts 16715 gallons, an auxiliary 500, the second centre 3300. Tank
// percentages are first rounded down to whole numbers: 99.9 counts as 99 and -0.5 as -1, so the
// two mains together give 98 % of 16715, which is 16380.
TEST(B747Load, EachTankCountsWithItsCapacity) {
  const struct {
    std::vector<std::string> lines;
    const char* fuelAfterFlight;
    const char* text14;
    const char* fuelAtEnd;
  } rows[] = {
      {{"RightAux=0", "Center 2=100"}, "3300", "5", "2863"},
      {{"LeftMain=100"}, "16715", "29", "16609"},
      {{"RightMain=100"}, "16715", "29", "16609"},
      {{"LeftAux=100"}, "500", "0", "0"},
      {{"RightAux=100", "LeftAux=100"}, "1000", "1", "572"},
      {{"Center2=100"}, "0", "0", "0"},  // the key the compile writes is not read
      {{"LeftMain=10", "LeftMain=60"}, "10029", "17", "9736"},  // the last line counts
      {{"LeftMain=99.9", "RightMain=-0.5"}, "16380", "28", "16037"},
      // Exactly 13677 gallons, which only the order left main, right main, centre, second centre,
      // right aux, left aux keeps from falling below 13677 in double arithmetic.
      {{"LeftMain=23", "RightMain=26", "LeftAux=67", "Center=17", "RightAux=49", "Center 2=48"},
       "13677", "23", "13173"},
  };
  for (const auto& r : rows) {
    // Each row needs at least one tank line, because front() on an empty vector is undefined.
    SCOPED_TRACE(r.lines.front());
    FlightFolder folder;
    folder.SavedFlight(SixTankFlight(r.lines));
    folder.Plan("EDDF to LIRF", PlanLines());
    B747Window w;
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.fuelAtLastPercent, r.fuelAfterFlight);
    EXPECT_EQ(w.info.Text(Field::Text14), r.text14);
    EXPECT_EQ(w.Fuel(), r.fuelAtEnd);
  }
}

// Text14 resets the centre's 150 to 100, but the tank sum still uses the saved value: 1.5 times
// 19545 gallons.
TEST(B747Load, CentreAboveOneHundredShowsTheRangeMessageDuringTheLoad) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight({"Center=150"}));
  folder.Plan("EDDF to LIRF", PlanLines());
  B747Window w;
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kRange, kLoaded}));
  // The centre counts 150 %: 29317 gallons give 51 % and the gallons of 51 %.
  EXPECT_EQ(w.WritesOf(Field::Text14), (std::vector<std::string>{"150", "100", "51"}));
  EXPECT_EQ(w.fuelAtLastPercent, "29317");
  EXPECT_EQ(w.Fuel(), "29210");
  EXPECT_EQ(w.Speeds(), "143/151/156");
}

TEST(B747Load, LimitMessageComesBeforeTheLoadedMessage) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight(AllTanksAt("100")));
  folder.Plan("EDDF to LIRF", PlanLines("41000"));
  B747Window w;
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{"Max Altitude 37000 feet.", "Max v1 speed: 151 Knt", kLoaded}));
  EXPECT_EQ(w.info.Text(Field::Text4), "37000");
  // The first 151 comes from the total-fuel edit that Text14 runs at 100 %. The load's own speeds
  // then write 159, which the limit brings back to 151.
  EXPECT_EQ(w.WritesOf(Field::V1), (std::vector<std::string>{"151", "159", "151"}));
  const std::vector<std::string> tail(w.events.end() - 7, w.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Text7=Fiumicino", "V1=159", "! Max v1 speed: 151 Knt", "V1=151",
                                            "Vr=167", "V2=174", std::string("! ") + kLoaded}));
}

TEST(B747Load, EmptySavedFlightFailsWithTheSavedFlightMessage) {
  FlightFolder folder;
  folder.SavedFlightBytes("");
  folder.Plan("", PlanLines());
  B747Window w;
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{"The required file Tevaris.flt does not exist"}));
  EXPECT_TRUE(w.writes.empty());
}

// 1E400 is beyond the range of a double. In a tank line it fails the whole load, with the message
// for a missing file although the file exists.
TEST(B747Load, HugeTankValueFailsWithTheSavedFlightMessage) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight({"LeftAux=1E400"}));
  folder.Plan("EDDF to LIRF", PlanLines());
  B747Window w;
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{"The required file Tevaris.flt does not exist"}));
}

// The tanks are taken over before the plan is looked for, and a failed load does not roll them
// back.
TEST(B747Load, MissingPlanAfterTheTotalPercentage) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight(AllTanksAt("50")));
  B747Window w;
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{"The required flight plan does not exist"}));
  EXPECT_EQ(w.info.Text(Field::Text14), "49");
  EXPECT_EQ(w.Fuel(), "28064");
  EXPECT_EQ(w.Speeds(), "141/155/171");  // from the total-fuel edit, not the load's set
}

// Typed percentages keep their fraction, unlike tank lines in a load: 50.5 % of 57275 is
// 28923.875, shown as 28923. The number is read from the start of the text, so "50%" counts as 50
// and "abc" as 0. An overflowing number gives the range message with either sign.
TEST(B747Typing, TotalFuelPercentage) {
  const struct {
    const char* typed;
    const char* fuel;
    const char* speeds;
    Messages messages;
  } rows[] = {
      {"100", "57275", "151/171/181", {}},
      {"50", "28637", "141/155/171", {}},
      {"50.5", "28923", "141/155/171", {}},
      {"49", "28064", "141/155/171", {}},
      {"10", "5727", "133/143/163", {}},
      {"abc", "0", "133/143/163", {}},
      {"", "0", "133/143/163", {}},
      {"-20", "-11455", "133/143/163", {}},
      {"50%", "28637", "141/155/171", {}},
      {"101", "57275", "151/171/181", {kRange}},
      {"100.5", "57275", "151/171/181", {kRange}},
      {"1E400", "57275", "151/171/181", {kRange}},
      {"-1E400", "57275", "151/171/181", {kRange}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("typed \"") + r.typed + "\"");
    Window w(AircraftWindow::B747);
    w.info.Write(Field::Text14, "x");  // so that the empty text is a change as well
    w.ClearLog();
    w.info.Write(Field::Text14, r.typed);
    EXPECT_EQ(w.Fuel(), r.fuel);
    EXPECT_EQ(w.Speeds(), r.speeds);
    EXPECT_EQ(w.sink.shown, r.messages);
    EXPECT_EQ(w.info.Text(Field::Text14), r.messages.empty() ? r.typed : "100");
  }
}

// No fuel is stored for the refused 101; the reset to 100 runs the operation again and stores
// 57275.
TEST(B747Typing, OneHundredAndOneKeystrokeByKeystroke) {
  Window w(AircraftWindow::B747);
  w.Type(Field::Text14, "101");
  EXPECT_EQ(w.WritesOf(Field::Text14), (std::vector<std::string>{"1", "10", "101", "100"}));
  EXPECT_EQ(w.sink.shown, (Messages{kRange}));
  EXPECT_EQ(w.WritesOf(Field::FuelOnBoard), (std::vector<std::string>{"572", "5727", "57275"}));
  EXPECT_EQ(w.Speeds(), "151/171/181");
}

TEST(B747Typing, SameFuelGivesOtherSpeedsAfterALoadThanAfterTyping) {
  FlightFolder folder;
  folder.SavedFlight(SixTankFlight(AllTanksAt("50")));
  folder.Plan("EDDF to LIRF", PlanLines());
  Window w(AircraftWindow::B747);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.Fuel(), "28064");
  EXPECT_EQ(w.Speeds(), "142/150/156");
  // The load left "49" in Text14, and writing an equal text runs nothing, so another text has to
  // come in between.
  w.info.Write(Field::Text14, "4");
  w.info.Write(Field::Text14, "49");
  EXPECT_EQ(w.Fuel(), "28064");
  EXPECT_EQ(w.Speeds(), "141/155/171");
}

}  // namespace
}  // namespace tevaris::coretest
