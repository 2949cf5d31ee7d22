/*
 * Checks that a load fills an aircraft window from two text files: the saved flight, which gives
 * title, tank percentages and plan name, and then the plan that this name leads to, which gives
 * route, altitude and elevations. The fixture writes both files into a folder, a Window records
 * field writes and messages, and the tests compare LoadFlight's result with them. Fuel and speeds
 * reach the window by two paths, the edit that a changed tank field sets off and the load's own
 * sum and closing speeds, and many expected numbers tell the two apart. A failure keeps what was
 * read before it, so failing cases check partial results too. The rules for line keys, plan names
 * and folders are also tested without a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "CoreSupport.h"
#include "common/MatchKeyLine.h"
#include "common/NumberText.h"
#include "common/SafeName.h"
#include "common/TextFile.h"
#include "compiler/FlightLoader.h"
#include "tests/support/OddFiles.h"

namespace tevaris::coretest {
namespace {

// The texts are compared as whole strings, so wording, case and blanks count. kLoaded holds the
// name the fixture's Plan uses; tests with another plan name spell out their own text.
const char* const kB737 = "Tevaris Boeing 737-400";
const char* const kLoaded = "Flight Plan EDDF to LIRF Loaded";
const char* const kNoPlan = "The required flight plan does not exist";
const char* const kNoFlight = "The required file Tevaris.flt does not exist";

// Open file descriptors of the test process, to see that a load leaves no file open.
std::size_t OpenFiles() {
#ifdef __linux__
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    // The iterator's own open directory is in the list as well. It adds one to each reading, which
    // cancels out because the tests compare two readings.
    ++count;
  }
  return count;
#else
  // Elsewhere both readings are 0, so the comparisons hold and tell nothing about open files.
  return 0;
#endif
}

// googletest builds a new fixture for each test, so a test has to write the files it needs. Flight
// and Plan may be called again within a test to replace a file between two loads.
class LoadFlightTest : public ::testing::Test {
 protected:
  // A saved flight of the B737 with its tanks in the order Center=, LeftMain=, RightMain=.
  void Flight(const std::string& center, const std::string& left, const std::string& right,
              const std::string& title = kB737) {
    // The title moves to the front here; in Flight it comes last so that it can have a default.
    folder.SavedFlight(SavedFlightLines(title, center, left, right));
  }
  // This name must equal the one in the saved flight's FILENAME line, or the load ends at a
  // missing plan.
  void Plan(const std::vector<std::string>& lines = PlanLines()) { folder.Plan("EDDF to LIRF", lines); }

  FlightFolder folder;
};

// Each row loads into a new window with one percentage for all three tanks. The total is rounded
// down: half of the CRJ's 895 is 447.5 and shows 447, half of the A300's 16313 shows 8156. The
// kind of load changes the B737's speeds at 100 and 50 percent, for instance 140/154/162 against
// 138/151/160, while at 10 percent, and in the A320 rows, both kinds agree.
TEST_F(LoadFlightTest, EndStatesOfACompleteLoad) {
  const struct {
    AircraftWindow window;
    LoadKind kind;
    const char* tanks;
    const char* fuel;
    const char* speeds;
  } rows[] = {
      {AircraftWindow::B737, LoadKind::WindowLoad, "100", "5300", "140/154/162"},
      {AircraftWindow::B737, LoadKind::Reload, "100", "5300", "138/151/160"},
      {AircraftWindow::B737, LoadKind::WindowLoad, "50", "2650", "132/141/155"},
      {AircraftWindow::B737, LoadKind::Reload, "50", "2650", "131/140/154"},
      {AircraftWindow::B737, LoadKind::WindowLoad, "10", "530", "126/132/150"},
      {AircraftWindow::B737, LoadKind::Reload, "10", "530", "126/132/150"},
      {AircraftWindow::A320, LoadKind::WindowLoad, "100", "6300", "138/148/163"},
      {AircraftWindow::A320, LoadKind::Reload, "100", "6300", "138/148/163"},
      {AircraftWindow::A320, LoadKind::WindowLoad, "50", "3150", "131/142/157"},
      {AircraftWindow::A320, LoadKind::Reload, "50", "3150", "131/142/157"},
      {AircraftWindow::A300, LoadKind::WindowLoad, "50", "8156", "143/151/156"},
      {AircraftWindow::A300, LoadKind::WindowLoad, "100", "16313", "159/167/174"},
      {AircraftWindow::CRJ, LoadKind::WindowLoad, "50", "447", "123/132/144"},
      {AircraftWindow::CRJ, LoadKind::WindowLoad, "100", "895", "134/144/155"},
      {AircraftWindow::RJ85, LoadKind::Reload, "50", "1600", "100/124/140"},
      {AircraftWindow::RJ85, LoadKind::WindowLoad, "100", "3200", "118/133/152"},
  };
  Plan();
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(Name(r.window)) + (r.kind == LoadKind::Reload ? " reload " : " load ") + r.tanks);
    // The file holds six decimals, but the tank field must show the bare whole number, "100" for
    // 100.000000.
    const std::string value = std::string(r.tanks) + ".000000";
    Flight(value, value, value, std::string(ProfileFor(r.window).title));
    Window w(r.window);
    EXPECT_TRUE(LoadFlight(w.info, r.kind));
    // The whole list is compared, so an extra range or speed message fails the row as well.
    EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
    EXPECT_EQ(w.Fuel(), r.fuel);
    EXPECT_EQ(w.Speeds(), r.speeds);
    for (Field tank : {Field::Text8, Field::Text14, Field::Text9}) EXPECT_EQ(w.info.Text(tank), r.tanks);
    EXPECT_EQ(w.info.Text(Field::Text1), "EDDF to LIRF");
    EXPECT_EQ(w.info.Text(Field::Combo1), ProfileFor(r.window).title);
    EXPECT_EQ(w.info.Text(Field::Text3), "IFR");
    EXPECT_EQ(w.info.Text(Field::Text4), "35000");
    EXPECT_EQ(w.info.Text(Field::Text5), "25C");
    EXPECT_EQ(w.info.Text(Field::Text6), "Frankfurt/Main");
    EXPECT_EQ(w.info.Text(Field::Text7), "Fiumicino");
    EXPECT_EQ(w.info.Text(Field::Text2), "EDDF");
    EXPECT_EQ(w.info.Text(Field::Text12), "364");
    EXPECT_EQ(w.info.Text(Field::Text10), "LIRF");
    EXPECT_EQ(w.info.Text(Field::Text11), "13");
  }
}

// The tanks arrive as centre, left, right, so the sum climbs from 2300 by 1500 and again by 1500;
// the leading 0 is the sum at the lines before the first tank. Each changed tank field runs an
// edit that writes speeds for the tanks known so far, V1 131, 135 and 140. The load's own closing
// speeds equal the last of these and add no entry to the log.
TEST_F(LoadFlightTest, FirstLoadPassesThroughIntermediateValues) {
  Flight("100.000000", "100.000000", "100.000000");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.WritesOf(Field::FuelOnBoard), (std::vector<std::string>{"0", "2300", "3800", "5300"}));
  EXPECT_EQ(w.WritesOf(Field::V1), (std::vector<std::string>{"131", "135", "140"}));
  EXPECT_EQ(w.WritesOf(Field::Vr), (std::vector<std::string>{"140", "147", "154"}));
  EXPECT_EQ(w.WritesOf(Field::V2), (std::vector<std::string>{"154", "158", "162"}));
  // The tank fields are written in the order of their lines, the plan name before them.
  std::vector<Field> order;
  for (const auto& [field, text] : w.writes) {
    if (field == Field::Text1 || field == Field::Combo1 || field == Field::Text14 || field == Field::Text8 ||
        field == Field::Text9 || field == Field::Text4)
      order.push_back(field);
  }
  // Text4 comes from the plan, so its place at the end shows that the saved flight is read before
  // the plan.
  EXPECT_EQ(order, (std::vector<Field>{Field::Text1, Field::Combo1, Field::Text14, Field::Text8, Field::Text9,
                                       Field::Text4}));
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
}

// The field is cut back to 100, but the load goes on with the percentage from the file: 2300 +
// 1500 * 150 / 100 + 1500 = 6050, where three tanks at 100 would give 5300. For 6050 the speeds
// come out as Vr 158 and V2 164, which are over the limits and fall back to 155 and 162.
TEST_F(LoadFlightTest, LeftTankAboveOneHundredCountsInFullAndSpeedsAreLimited) {
  Flight("100", "150", "100");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 ", "Max Vr speed: 155 Knt",
                                    "Max V2 speed: 162 Knt", kLoaded}));
  EXPECT_EQ(w.info.Text(Field::Text8), "100");
  EXPECT_EQ(w.Fuel(), "6050");
  EXPECT_EQ(w.Speeds(), "142/155/162");
  EXPECT_EQ(w.WritesOf(Field::Text8), (std::vector<std::string>{"150", "100"}));
  // The log holds the excessive value right before the limited one, so the limit acts on a field
  // already written, not on the number before the write.
  EXPECT_EQ(w.WritesOf(Field::Vr).back(), "155");
  EXPECT_EQ(w.WritesOf(Field::Vr).end()[-2], "158");
  // The load's own speeds come after everything else, each limited before the next is written.
  const std::vector<std::string> tail(w.events.end() - 8, w.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"V1=142", "Vr=158", "! Max Vr speed: 155 Knt", "Vr=155", "V2=164",
                                            "! Max V2 speed: 162 Knt", "V2=162", std::string("! ") + kLoaded}));
}

TEST_F(LoadFlightTest, EachTankAboveOneHundredShowsTheRangeMessage) {
  Plan();
  for (int tank = 0; tank < 3; ++tank) {
    SCOPED_TRACE(tank);
    Flight(tank == 0 ? "101" : "0", tank == 1 ? "101" : "0", tank == 2 ? "101" : "0");
    Window w(AircraftWindow::A320);
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 ", kLoaded}));
    // Flight takes the centre tank first, and the field numbers follow neither that order nor left
    // to right: centre is Text14, left Text8, right Text9.
    const Field field = tank == 0 ? Field::Text14 : tank == 1 ? Field::Text8 : Field::Text9;
    EXPECT_EQ(w.info.Text(field), "100");
    const int capacity = tank == 0 ? 3100 : 1600;
    // The fuel counts the full 101 percent, 3131 for the centre tank and 1616 for a side tank,
    // although the field shows 100.
    EXPECT_EQ(w.Fuel(), NumberText(std::floor(101.0 * capacity / 100)));
  }
}

// Flight takes the centre first, so 155.44 is the left tank, 58 percent of 268, then 230.48 the
// right tank and 43.08 the centre, 12 percent of 359. The file lists the centre first, so adding
// the tanks in file order would turn the final 428 into 429.
TEST_F(LoadFlightTest, TanksAddUpLeftRightCentreInDoubleArithmetic) {
  // 155.44 + 230.48 + 43.08 is 428.99999999999994 in this order (429 in others), rounded down 428.
  // The tank edit of the last line shows the same total to 15 digits: 429.
  Plan();
  Flight("12", "58", "86", "Tevaris CRJ 100");
  Window w(AircraftWindow::CRJ);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  const std::vector<std::string> fuel = w.WritesOf(Field::FuelOnBoard);
  // The index -2 below needs two entries. ASSERT ends the test here, where EXPECT would let it
  // read in front of the vector.
  ASSERT_GE(fuel.size(), 2u);
  EXPECT_EQ(fuel.end()[-2], "429");
  EXPECT_EQ(fuel.back(), "428");
  EXPECT_EQ(w.Speeds(), "123/131/144");
}

// The percentage is rounded down before the fuel is computed, so 99.9 becomes 99 and gives 1500 *
// 99 / 100 = 1485, not 1498. Down also holds below zero: -0.5 becomes -1 and takes 15 away. Blanks
// inside the number are skipped, an exponent is read, and a text without a leading number counts
// as 0.
TEST_F(LoadFlightTest, TankValuesAreRoundedDownPercentages) {
  const struct {
    const char* value;
    const char* text;
    const char* fuel;
  } rows[] = {
      {"100.000000", "100", "1500"}, {"99.9", "99", "1485"},      {"50,5", "50", "750"},
      {"", "0", "0"},                {"abc", "0", "0"},           {"-0.5", "-1", "-15"},
      {" 7 5 ", "75", "1125"},       {"1E2", "100", "1500"},      {"0.999", "0", "0"},
      {"12%", "12", "180"},
      // Only the first 30 characters of the value count.
      {"000000000000000000000000000001", "1", "15"},
      {"0000000000000000000000000000001", "0", "0"},
  };
  Plan();
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("LeftMain=") + r.value);
    // With the other two tanks at 0, fuel on board is the left tank's share alone.
    Flight("0", r.value, "0");
    Window w(AircraftWindow::B737);
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text8), r.text);
    EXPECT_EQ(w.Fuel(), r.fuel);
  }
}

// The five characters are counted with blanks and leading zeros, before conversion: "035000" is
// read as 03500, and "3 5 0 0 0" as "3 5 0", which makes 350. The limit of 39000 itself is allowed
// and shows no message. There is no lower limit, so -1000 stays.
TEST_F(LoadFlightTest, CruisingAltitude) {
  const struct {
    const char* value;
    const char* text;
    Messages messages;
  } rows[] = {
      {"35000", "35000", {kLoaded}},
      {"035000", "3500", {kLoaded}},  // only five characters are read
      {"41000", "39000", {"Max Altitude 39000 feet.", kLoaded}},
      {"39000", "39000", {kLoaded}},
      {"350.5", "350.5", {kLoaded}},
      {"-1000", "-1000", {kLoaded}},
      {"FL350", "0", {kLoaded}},
      {"", "0", {kLoaded}},
      {"3 5 0 0 0", "350", {kLoaded}},
  };
  Flight("50", "50", "50");
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string("cruising_altitude=") + r.value);
    Plan(PlanLines(r.value));
    Window w(AircraftWindow::B737);
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text4), r.text);
    EXPECT_EQ(w.sink.shown, r.messages);
  }
}

// The plan's point is read as a decimal point whatever sign is set; the sign matters when the
// number is written out. The speeds must come out as they do with a point, so the changed sign may
// not disturb the calculation.
TEST_F(LoadFlightTest, CruisingAltitudeFractionUsesTheDecimalSign) {
  SetDecimalSign(",");  // the folder's guard restores it
  Flight("50", "50", "50");
  Plan(PlanLines("350.5"));
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Text4), "350,5");
  EXPECT_EQ(w.Speeds(), "132/141/155");
}

// The type is cut at 10 characters, position and names at 40. The destination name has a different
// letter in place 41, so a cut one place too late would show the B.
TEST_F(LoadFlightTest, PlanFieldsAndElevations) {
  Flight("50", "50", "50");
  Plan({"type=VFRVFRVFRVFR",
        "departure_position=" + std::string(45, 'P'),
        "departure_name=" + std::string(41, 'D'),
        "destination_name=" + std::string(40, 'A') + "B",
        "departure_id=EDDF, N50* 1.97', E8* 32.57', -000010.50",
        "destination_id=LIRF"});
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Text3), "VFRVFRVFRV");
  EXPECT_EQ(w.info.Text(Field::Text5), std::string(40, 'P'));
  EXPECT_EQ(w.info.Text(Field::Text6), std::string(40, 'D'));
  EXPECT_EQ(w.info.Text(Field::Text7), std::string(40, 'A'));
  EXPECT_EQ(w.info.Text(Field::Text2), "EDDF");
  EXPECT_EQ(w.info.Text(Field::Text12), "-10");  // the characters read end at the point
  EXPECT_EQ(w.info.Text(Field::Text10), "LIRF");
  EXPECT_EQ(w.info.Text(Field::Text11), "0");  // only the key and the identifier
  EXPECT_EQ(w.info.Text(Field::Text4), "");   // no cruising_altitude line: not written
}

// The ten characters are counted from the end of the whole line, key included. For
// "departure_id=EDDF" they are "re_id=EDDF", which is no number and gives 0. What follows the
// point is dropped, so -000010.50 becomes -10, where a tank percentage would be rounded down to
// -11.
TEST_F(LoadFlightTest, ElevationIsReadFromTheLastTenCharacters) {
  const struct {
    const char* line;
    const char* text;
  } rows[] = {
      {"departure_id=EDDF, N50* 1.97', E8* 32.57', +000364.00", "364"},
      {"departure_id=EDDF, N50* 1.97', E8* 32.57', -000010.50", "-10"},
      {"departure_id=EDDF, N50* 1.97', E8* 32.57', +012345.99", "12345"},
      {"departure_id=EDDF", "0"},
      {"departure_id=EDD", "0"},
      {"departure_id=", "0"},
      {"departure_id=EDDF,+000100.00", "100"},
  };
  Flight("50", "50", "50");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    // A plan of one line is enough for success: a key that does not occur just leaves its field
    // alone.
    Plan({r.line});
    Window w(AircraftWindow::B737);
    ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text12), r.text);
  }
}

// Both loads use the same window. The second plan has no departure_position, so 25C from the first
// must remain and not be emptied.
TEST_F(LoadFlightTest, ReloadKeepsTheTextOfAMissingKey) {
  Flight("50", "50", "50");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  std::vector<std::string> lines = PlanLines();
  lines.erase(std::remove(lines.begin(), lines.end(), "departure_position=25C"), lines.end());
  std::replace(lines.begin(), lines.end(), std::string("departure_name=Frankfurt/Main"),
               std::string("departure_name=Munich"));
  Plan(lines);
  // Clears the recorded writes and messages while the field texts stay, so the checks below see
  // the reload's messages together with the first load's leftovers.
  w.ClearLog();
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::Reload));
  EXPECT_EQ(w.info.Text(Field::Text5), "25C");
  EXPECT_EQ(w.info.Text(Field::Text6), "Munich");
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
}

// Writing a tank field with the text it already has sets off no edit. Fuel then comes from the
// load's own sum and the speeds from its closing step, so V1 goes straight to 138 without the
// steps 131, 135 and 140 of a first load.
TEST_F(LoadFlightTest, ReloadWithEqualPercentagesRunsNoTankEdit) {
  Flight("100", "100", "100");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.Speeds(), "140/154/162");
  w.ClearLog();
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::Reload));
  // No tank field changes; fuel on board is the load's own sum line by line, and the speeds are
  // written once each with the reload multipliers.
  EXPECT_EQ(w.writes, (Writes{{Field::FuelOnBoard, "0"},
                              {Field::FuelOnBoard, "2300"},
                              {Field::FuelOnBoard, "3800"},
                              {Field::FuelOnBoard, "5300"},
                              {Field::V1, "138"},
                              {Field::Vr, "151"},
                              {Field::V2, "160"}}));
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
  // The next tank edit computes with the Load's multipliers again.
  w.info.Write(Field::Text8, "99");
  // An edit needs a changed text, so the field goes to 99 first and then back to 100.
  w.info.Write(Field::Text8, "100");
  EXPECT_EQ(w.Speeds(), "140/154/162");
}

// A repeated key replaces the earlier value and is not added to it: LeftMain 10 and then 20 give
// 20 percent of 1500, which is 300 and not 450. A second GPS header likewise replaces the plan
// name.
TEST_F(LoadFlightTest, LastOccurrenceOfAKeyStands) {
  folder.SavedFlight({"[GPS_Engine.0]", "FILENAME=first", "[GPS_Engine.1]", "FILENAME=EDDF to LIRF",
                      "Aircraft=Tevaris CRJ 100", "Aircraft=Tevaris Boeing 737-400", "LeftMain=10",
                      "LeftMain=20"});
  std::vector<std::string> plan = PlanLines();
  plan.push_back("cruising_altitude=12000");
  Plan(plan);
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Text1), "EDDF to LIRF");
  EXPECT_EQ(w.info.Text(Field::Combo1), kB737);
  EXPECT_EQ(w.info.Text(Field::Text8), "20");
  EXPECT_EQ(w.Fuel(), "300");
  EXPECT_EQ(w.info.Text(Field::Text4), "12000");
}

// The title is shown but does not choose the tank sizes. Center=100 gives the 2300 of the B737
// window, where the A320 named in the file would give 3100.
TEST_F(LoadFlightTest, AircraftTitleIsCutToThirtyCharactersAndNotTested) {
  folder.SavedFlight({"[GPS_Engine.0]", "FILENAME=EDDF to LIRF",
                      "Aircraft=Tevaris Airbus A320-200 with a very long livery name", "Center=100"});
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Combo1), "Tevaris Airbus A320-200 with a");
  EXPECT_EQ(w.Fuel(), "2300");  // the window's own profile
}

// The line after the GPS header yields the plan name by losing its first nine characters, whatever
// they are. "LeftMain=" has nine, so the name is "50". The same line is then still matched against
// the tank keys and sets the left tank.
TEST_F(LoadFlightTest, TheFilenameLineGoesThroughTheOtherTests) {
  folder.SavedFlight({"[GPS_Engine.0]", "LeftMain=50"});
  folder.Plan("50", PlanLines());
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Text1), "50");
  EXPECT_EQ(w.info.Text(Field::Text8), "50");
  EXPECT_EQ(w.sink.shown, (Messages{"Flight Plan 50 Loaded"}));
}

// One option is unticked beforehand and the other keeps its ticked start, so a load that set or
// cleared them all would fail one of the two checks.
TEST_F(LoadFlightTest, OptionsAreNotTouched) {
  Flight("50", "50", "50");
  Plan();
  Window w(AircraftWindow::B737);
  w.info.SetTicked(Option::Check3, false);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_FALSE(w.info.IsTicked(Option::Check3));
  EXPECT_TRUE(w.info.IsTicked(Option::Check1));
}

// ---- key lines ----

TEST(MatchKeyLine, FirstCharactersEqualTheKeyExactly) {
  // Bytes are compared over the length of the key, and what follows is free. A shorter line cannot
  // hold the key and must not be read past its end. The last row states its length of 9 because a
  // view made from the bare literal would stop at the NUL.
  const struct {
    std::string_view line;
    std::string_view key;
    bool holds;
  } rows[] = {
      {"Aircraft=Tevaris Boeing 737-400", "Aircraft=", true},
      {"Aircraft=", "Aircraft=", true},
      {"[GPS_Engine]", "[GPS", true},
      {"Center=20", "Center=", true},
      {"Aircraft", "Aircraft=", false},  // shorter than the key
      {"", "Aircraft=", false},
      {"aircraft=Tevaris", "Aircraft=", false},  // case counts
      {"AIRCRAFT=Tevaris", "Aircraft=", false},
      {" Aircraft=Tevaris", "Aircraft=", false},  // nothing trimmed
      {"Aircraft =Tevaris", "Aircraft=", false},
      {"Aircraft:Tevaris", "Aircraft=", false},  // only the last character differs
      {"Bircraft=Tevaris", "Aircraft=", false},  // only the first character differs
      {"Center 2=20", "Center=", false},
      {"Center2=20", "Center 2=", false},
      {std::string_view("C\0nter=20", 9), "Center=", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.line) + " / " + std::string(r.key));
    EXPECT_EQ(MatchKeyLine(r.line, r.key), r.holds);
  }
}

// The look at the first character passes every line that holds one of the keys.
TEST(MatchKeyLine, KeyFirstsPassEveryLineThatHoldsAKey) {
  // The look may pass a line that holds no key, as "Center" without its "=" shows, since the exact
  // comparison can still reject it. It must not stop a line that does hold one, because that line
  // would then be lost.
  constexpr KeyFirsts keys{"[GPS", "Aircraft=", "Center="};
  for (std::string_view line : {"[GPS_Engine]", "Aircraft=x", "Center=20", "Center"}) {
    EXPECT_TRUE(keys.MayHold(line)) << line;
  }
  // The byte C3 is negative where char is signed, so a lookup by first character has to treat it
  // as unsigned.
  for (std::string_view line : {"", "Bank=0", "aircraft=x", " Center=20", "\xC3"}) {
    EXPECT_FALSE(keys.MayHold(line)) << line;
  }
  // Any line begins with the empty key, even an empty line, so one such key makes the look pass
  // everything.
  constexpr KeyFirsts withEmpty{"Center=", ""};
  for (std::string_view line : {"", "Bank=0", "\xC3"}) EXPECT_TRUE(withEmpty.MayHold(line)) << line;
}

// ---- the FILENAME rule ----

TEST(LoadPlanName, FilenameRule) {
  // First nine characters go. Then the folder goes, if those nine were FILENAME= in any case and
  // the rest begins with the whole folder, last separator included. The cut to 100 characters
  // comes last. So the row with nine X keeps its path, the folder without its separator stays as
  // it is, and 150 y behind the folder still give 100 y.
  const std::string folder = "C:\\Sim\\Flights\\";
  const struct {
    std::string line;
    std::string name;
  } rows[] = {
      {"FILENAME=C:\\Sim\\Flights\\EDDF to LIRF", "EDDF to LIRF"},
      {"FILENAME=c:\\sim\\flights\\EDDF to LIRF", "EDDF to LIRF"},
      {"Filename=C:\\Sim\\Flights\\EDDF to LIRF", "EDDF to LIRF"},
      {"filename=C:\\SIM\\FLIGHTS\\EDDF to LIRF", "EDDF to LIRF"},
      {"FILENAME=EDDF to LIRF", "EDDF to LIRF"},
      {"FILENAME=D:\\Other\\EDDF to LIRF", "D:\\Other\\EDDF to LIRF"},
      {"FILENAME=C:\\Sim\\Flights\\", ""},
      {"FILENAME=C:\\Sim\\Flights", "C:\\Sim\\Flights"},
      {"FILENAME=C:\\Sim\\FlightsX\\EDDF", "C:\\Sim\\FlightsX\\EDDF"},
      {"Waypoint.0=EDDF, AIRPORT", "0=EDDF, AIRPORT"},
      {"FILENAME=", ""},
      {"FILENAME", ""},
      {"", ""},
      {"XXXXXXXXXC:\\Sim\\Flights\\EDDF", "C:\\Sim\\Flights\\EDDF"},
      {"FILENAME=" + std::string(150, 'x'), std::string(100, 'x')},
      {"FILENAME=C:\\Sim\\Flights\\" + std::string(150, 'y'), std::string(100, 'y')},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(PlanNameFromLine(r.line, folder), r.name);
  }
}

// The texts are bytes of the code page (Windows-1252 here), compared under its letter case.
TEST(LoadPlanName, FilenameRuleFoldsTheCodePagesLetters) {
  // No single offset links small and capital letters here: E9 and C9 are 0x20 apart, 9A and 8A
  // 0x10, FF and 9F 0x60. A plain 0x20 would also pair FF with DF and F7 with D7, which the later
  // rows keep apart. Where the folder does not match, the name keeps its full path.
  const std::string jose = "C:\\Users\\Jos\xE9\\Documents\\Flight Simulator Files\\";
  const std::string joseUpper = "C:\\USERS\\JOS\xC9\\DOCUMENTS\\FLIGHT SIMULATOR FILES\\";
  const struct {
    std::string folder;
    std::string line;
    std::string name;
  } rows[] = {
      {jose, "FILENAME=" + joseUpper + "EDDF to LIRF", "EDDF to LIRF"},
      {joseUpper, "FILENAME=" + jose + "EDDF to LIRF", "EDDF to LIRF"},
      {jose, "filename=c:\\users\\jos\xE9\\documents\\flight simulator files\\Z\xFCrich",
       "Z\xFCrich"},
      {"C:\\\x8Akoda\\", "FILENAME=C:\\\x9Akoda\\EDDF", "EDDF"},  // š Š
      {"C:\\\x9Akoda\\", "FILENAME=C:\\\x8AKODA\\EDDF", "EDDF"},
      {"C:\\Ha\xFF\\", "FILENAME=C:\\HA\x9F\\EDDF", "EDDF"},      // ÿ Ÿ
      {"C:\\\x9Cuvre\\", "FILENAME=C:\\\x8CUVRE\\EDDF", "EDDF"},  // œ Œ
      {"C:\\\x9Eivot\\", "FILENAME=C:\\\x8EIVOT\\EDDF", "EDDF"},  // ž Ž
      {"C:\\\xE0\xFE\\", "FILENAME=C:\\\xC0\xDE\\EDDF", "EDDF"},  // à..þ
      {"C:\\Gro\xDF\\", "FILENAME=C:\\GRO\xDF\\EDDF", "EDDF"},    // ß stays ß
      // ß and µ have no capital, and ÷ is no letter: these differ in more than case.
      {"C:\\Gro\xDF\\", "FILENAME=C:\\GRO\xFF\\EDDF", "C:\\GRO\xFF\\EDDF"},
      {"C:\\\xB5\\", "FILENAME=C:\\\xCC\\EDDF", "C:\\\xCC\\EDDF"},
      {"C:\\\xF7\\", "FILENAME=C:\\\xD7\\EDDF", "C:\\\xD7\\EDDF"},
      {"C:\\Jos\xE9\\", "FILENAME=C:\\Jose\\EDDF", "C:\\Jose\\EDDF"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(PlanNameFromLine(r.line, r.folder), r.name);
  }
}

// Both slashes separate components. Refused are "..", also with a blank behind it because Windows
// drops trailing blanks and dots, a leading slash, names with a colon, and Windows device names in
// any case, even with an extension. Names that just begin like a device, such as COM10 or CONSOLE,
// pass, and so do dots inside a name. The empty name passes too and leads to a plan called ".pln".
TEST(LoadPlanName, NamesThatStayInsideTheFolder) {
  for (const char* name : {"EDDF to LIRF", "", "sub\\x", "sub/x", "a.b", "x..y", ".hidden", "CONCORDE",
                           "CONSOLE", "NULL", "COM10", "LPT", "my CON"}) {
    EXPECT_TRUE(StaysInsideFolder(name)) << name;
  }
  for (const char* name : {"..", "..\\x", "a\\..\\b", "../x", "x/..", "\\x", "/x", "\\\\server\\x",
                           "D:x", "D:\\Other\\EDDF", "x:stream", "...", ". .", "sub\\.. ", "CON", "con",
                           "Nul.txt", "sub\\AUX", "COM1", "lpt9", "PRN ", "CON .x", "COM\xB9", "CONOUT$"}) {
    EXPECT_FALSE(StaysInsideFolder(name)) << name;
  }
}

// The folder part has to be recognised and dropped in each spelling. Left in place, it would make
// the name begin with a root or a drive, and such a name is refused.
TEST_F(LoadFlightTest, FilenameWithTheFolderInAnyCaseFindsThePlan) {
  std::string upper = folder.Folder();
  // toupper is defined for the values of unsigned char and EOF, so a negative char must be
  // converted before the call.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& line : {"FILENAME=" + folder.Folder() + "EDDF to LIRF",
                                  "Filename=" + upper + "EDDF to LIRF", std::string("FILENAME=EDDF to LIRF")}) {
    SCOPED_TRACE(line);
    folder.SavedFlight({"[GPS_Engine.0]", line, "Center=100"});
    Plan();
    Window w(AircraftWindow::B737);
    EXPECT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text1), "EDDF to LIRF");
    EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
  }
}

// The setting and the FILENAME line hold code page bytes, while names on disk are the system's
// text, so the two must be brought to one form before they are compared without case. The plan
// name shown keeps the bytes of the FILENAME line: the file on disk is all capitals in one row,
// yet the window shows the small letters.
TEST_F(LoadFlightTest, AccentedFolderAndPlanNamesOnDiskAreFoundInAnyCase) {
  TempDir root;
  const fs::path jose = root.path() / OnDisk("Jos\u00e9") / "Documents" / "Flight Simulator Files";
  const std::string base = root.path().string() + "/";
  const std::string stored = base + "Jos\xE9\\Documents\\Flight Simulator Files\\";
  const struct {
    std::string folder;    // SavedFlightFolder, bytes of the code page
    std::string filename;  // the FILENAME line
    fs::path planOnDisk;
    std::string planName;
  } rows[] = {
      {stored, "FILENAME=" + base + "JOS\xC9\\Documents\\Flight Simulator Files\\EDDF to LIRF",
       jose / "EDDF to LIRF.pln", "EDDF to LIRF"},
      {base + "JOS\xC9\\DOCUMENTS\\flight simulator files\\", "FILENAME=" + stored + "EDDF to LIRF",
       jose / "EDDF to LIRF.pln", "EDDF to LIRF"},
      {stored, "FILENAME=Z\xFCrich to Milan", jose / OnDisk("Z\u00fcrich to Milan.pln"),
       "Z\xFCrich to Milan"},
      {stored, "FILENAME=\xE9t\xE9", jose / OnDisk("\u00c9T\u00c9.pln"), "\xE9t\xE9"},
      {stored, "FILENAME=\x8AKODA \x9F", jose / OnDisk("\u0161koda \u00ff.PLN"), "\x8AKODA \x9F"},
      {stored, "FILENAME=Gro\xDF", jose / OnDisk("GRO\u00df.pln"), "Gro\xDF"},
#ifndef _WIN32  // there every name on disk is the system's text
      // A name on disk that is no UTF-8 is compared as its bytes.
      {stored, "FILENAME=CAF\xC9", jose / "caf\xE9.pln", "CAF\xC9"},
      // A folder stored in the file system's own bytes is still found.
      {base + "Jos\xC3\xA9\\Documents\\Flight Simulator Files\\", "FILENAME=EDDF to LIRF",
       jose / "EDDF to LIRF.pln", "EDDF to LIRF"},
#endif
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.filename);
    // The tree is emptied for each row, or a plan left by an earlier row could be found in place
    // of this one.
    fs::remove_all(root.path());
    WriteBytes(jose / "Tevaris.FLT", Crlf({"[GPS_Engine.0]", r.filename, "Center=100"}));
    WriteBytes(r.planOnDisk, Crlf(PlanLines()));
    SetSavedFlightFolder(r.folder);
    Window w(AircraftWindow::B737);
    EXPECT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.info.Text(Field::Text1), r.planName);
    EXPECT_EQ(w.info.Text(Field::Text4), "35000");
    EXPECT_EQ(w.sink.shown, (Messages{"Flight Plan " + r.planName + " Loaded"}));
  }
  // Names that differ in more than case are not found.
  SetSavedFlightFolder(stored);
  WriteBytes(jose / OnDisk("Z\u00fcrich to Milan.pln"), Crlf(PlanLines()));
  // A plain u is another letter than FC, and DD is next to DC, the capital of FC, but not it. Both
  // names therefore end as a missing plan.
  for (const char* filename : {"FILENAME=Zurich to Milan", "FILENAME=Z\xDDrich to Milan"}) {
    SCOPED_TRACE(filename);
    WriteBytes(jose / "Tevaris.FLT", Crlf({"[GPS_Engine.0]", filename, "Center=100"}));
    Window w(AircraftWindow::B737);
    EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  }
}

TEST_F(LoadFlightTest, PlanNamesLeavingTheFolderAreRefused) {
  // Decoy plans where a name that climbs out of the folder, or names a drive, would lead.
  TempDir outside;
  const fs::path flights = outside.path() / "flights";
  fs::create_directories(flights);
  SetSavedFlightFolder(flights.string() + "/");
  WriteBytes(outside.path() / "x.pln", Crlf(PlanLines()));
#ifndef _WIN32  // on Windows these are a drive and a device, never files in the folder
  WriteBytes(flights / "D:" / "Other" / "EDDF to LIRF.pln", Crlf(PlanLines()));
  WriteBytes(flights / "CON.pln", Crlf(PlanLines()));
#endif
  WriteBytes(flights / "sub" / "x.pln", Crlf(PlanLines()));
  WriteBytes(flights / "x", Crlf(PlanLines()));        // where a name cut at a NUL would lead
  // The row with the NUL gives its length of 12, nine characters of key plus x, NUL and y. A bare
  // literal would end at the x and ask for x.pln, which would test nothing about the NUL.
  const struct {
    std::string filename;
    bool loads;
  } rows[] = {
      {"FILENAME=D:\\Other\\EDDF to LIRF", false},
      {"FILENAME=..\\x", false},
      {"FILENAME=sub\\..\\..\\x", false},
      {"FILENAME=../x", false},
      {"FILENAME=CON", false},
      {std::string("FILENAME=x\0y", 12), false},
      {"FILENAME=" + outside.path().string() + "/x", false},
      {"FILENAME=sub\\x", true},  // a subfolder stays inside
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.filename);
    WriteBytes(flights / "Tevaris.FLT", Crlf({"[GPS_Engine.0]", r.filename, "Center=50"}));
    Window w(AircraftWindow::B737);
    EXPECT_EQ(LoadFlight(w.info, LoadKind::WindowLoad), r.loads);
    if (r.loads) {
      EXPECT_EQ(w.info.Text(Field::Text4), "35000");
    } else {
      // A refused name ends like a missing plan, with the same message. The saved flight has been
      // read by then and its fields stay: Center=50 gives half of 2300, which is 1150.
      EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
      EXPECT_EQ(w.info.Text(Field::Text4), "");  // nothing of a plan was read
      EXPECT_EQ(w.info.Text(Field::Text14), "50");
      EXPECT_EQ(w.Fuel(), "1150");
    }
  }
}

// ---- failures ----

TEST_F(LoadFlightTest, MissingSavedFlight) {
  Plan();
  Window w(AircraftWindow::B737);
  // Counted after the window is built and right before the load, so a difference afterwards comes
  // from the load.
  const std::size_t files = OpenFiles();
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
  // No field is written before the saved flight is open, not even a 0 for fuel on board.
  EXPECT_TRUE(w.writes.empty());
  EXPECT_EQ(OpenFiles(), files);
}

TEST_F(LoadFlightTest, WrongFolderIsAMissingSavedFlight) {
  Flight("50", "50", "50");
  Plan();
  SetSavedFlightFolder(folder.Folder() + "nowhere/");
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
  // The load adds no separator to a folder that lacks one, so folder and file name run together
  // into a path that does not exist.
  SetSavedFlightFolder(folder.Folder().substr(0, folder.Folder().size() - 1));  // no separator at the end
  w.ClearLog();
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
}

// The header calls for a following line, and without one the whole saved flight counts as failed.
// The lines before it have taken effect by then. The load's own sum holds the centre tank alone,
// 2300, but the edit adds the 50 and 50 still in the other fields: 2300 + 750 + 750 = 3800. That
// is why the speeds are the 135/147/158 of 3800.
TEST_F(LoadFlightTest, GpsHeaderOnTheLastLineFailsAndKeepsTheEarlierPlanName) {
  Flight("50", "50", "50");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  folder.SavedFlight({"[Main]", "Aircraft=Tevaris CRJ 100", "Center=100", "[GPS_Engine.0]"});
  w.ClearLog();
  const std::size_t files = OpenFiles();
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::Reload));
  EXPECT_EQ(OpenFiles(), files);
  EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
  EXPECT_EQ(w.info.Text(Field::Text1), "EDDF to LIRF");
  // What was read before the failure stays: the title, the centre tank and its tank edit.
  EXPECT_EQ(w.info.Text(Field::Combo1), "Tevaris CRJ 100");
  EXPECT_EQ(w.info.Text(Field::Text14), "100");
  EXPECT_EQ(w.Fuel(), "2300");          // this run's own sum: only the centre tank was met
  EXPECT_EQ(w.Speeds(), "135/147/158");  // from the tank edit with 50 / 100 / 50
  // The repaired file loads.
  Flight("50", "50", "50");
  w.ClearLog();
  EXPECT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
  EXPECT_EQ(w.Fuel(), "2650");
}

// A number too large for a double, of either sign, stops the reading and becomes neither infinity
// nor a limit of 100. The centre tank stands before it in the file, so its 1150 is already in the
// window.
TEST_F(LoadFlightTest, NumberBeyondTheDoubleRangeFailsTheSavedFlight) {
  Plan();
  for (const char* value : {"1E400", "-1E400", "1E999"}) {
    SCOPED_TRACE(value);
    Flight("50", value, "50");
    Window w(AircraftWindow::B737);
    const std::size_t files = OpenFiles();
    std::size_t filesAtMessage = 0;
    // The count is taken inside the callback because one taken after LoadFlight returns could not
    // tell whether the file was still open during the message.
    w.sink.onShow = [&](const std::string&) { filesAtMessage = OpenFiles(); };
    EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(filesAtMessage, files);  // the file is closed before the message shows
    EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
    // Read up to the failing line; the left tank, the right tank and the plan untouched.
    EXPECT_EQ(w.info.Text(Field::Text14), "50");
    EXPECT_EQ(w.info.Text(Field::Text8), "");
    EXPECT_EQ(w.info.Text(Field::Text9), "");
    EXPECT_EQ(w.Fuel(), "1150");
    EXPECT_EQ(w.info.Text(Field::Text4), "");
  }
}

TEST_F(LoadFlightTest, HugeTankGallonsFailTheSavedFlight) {
  // A percentage that is a double but whose gallons are not.
  Plan();
  // 1E306 times the tank's 1500 is 1.5E309, beyond the largest double of about 1.8E308. Divided by
  // 100 first, it would still fit, so this case depends on the multiplication coming first.
  Flight("50", "1E306", "50");
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  // The range message comes before the failure because the field is written, and limited to 100,
  // before the fuel of the tank is computed.
  EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 ", kNoFlight}));
}

// This is a reload into a new window, so the tank fields start empty and the three tank lines do
// run edits. The reload's own speeds follow the plan and are not reached when it is missing.
TEST_F(LoadFlightTest, MissingPlanKeepsTheSavedFlightFields) {
  Flight("100", "100", "100");
  Window w(AircraftWindow::B737);
  const std::size_t files = OpenFiles();
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::Reload));
  EXPECT_EQ(OpenFiles(), files);
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_EQ(w.info.Text(Field::Text1), "EDDF to LIRF");
  EXPECT_EQ(w.info.Text(Field::Combo1), kB737);
  EXPECT_EQ(w.Fuel(), "5300");
  // The speeds as the tank edits left them: the reload multipliers were never used.
  EXPECT_EQ(w.Speeds(), "140/154/162");
  EXPECT_EQ(w.info.Text(Field::Text4), "");
  // Once the plan is there, the next load succeeds.
  Plan();
  w.ClearLog();
  EXPECT_TRUE(LoadFlight(w.info, LoadKind::Reload));
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
  EXPECT_EQ(w.Speeds(), "138/151/160");
}

TEST_F(LoadFlightTest, UnreadableFilesGiveTheMessageOfTheirStep) {
  Flight("50", "50", "50");
  Plan();
  // The hook is set for the process and would go on failing files in later tests. The destructor
  // clears it however the test ends.
  struct HookGuard {
    ~HookGuard() { SetFileFaultHook(nullptr); }
  } hookGuard;
  const struct {
    const char* refused;  // the end of the path whose opening fails
    const char* message;
  } rows[] = {{"Tevaris.FLT", kNoFlight}, {".pln", kNoPlan}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.refused);
    const std::string refused = r.refused;
    // A result of true makes the operation fail. The size is tested first because the subtraction
    // would wrap around for a path shorter than the ending. The ending is captured by value, so
    // the hook does not depend on the loop's variables.
    SetFileFaultHook([refused](FileOp op, const std::string& path) {
      return op == FileOp::Open && path.size() >= refused.size() &&
             path.compare(path.size() - refused.size(), refused.size(), refused) == 0;
    });
    Window w(AircraftWindow::B737);
    EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.sink.shown, (Messages{r.message}));
    // With the hook gone, the same window must load, so a failed step may leave nothing behind
    // that stops the next attempt.
    SetFileFaultHook(nullptr);
    w.ClearLog();
    EXPECT_TRUE(LoadFlight(w.info, LoadKind::Reload));
    EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
  }
}

#ifndef _WIN32
// Opening a FIFO for reading normally waits for a writer, and /dev/zero delivers bytes without end
// and without a CR. A load that simply opened and read would hang on either, so both have to end
// with the message for their step.
TEST_F(LoadFlightTest, InputsThatAreNoFilesGiveTheMessageOfTheirStepAtOnce) {
  Flight("50", "50", "50");
  Plan();
  const fs::path flight = folder.Path("Tevaris.FLT");
  const fs::path plan = folder.Path("EDDF to LIRF.pln");
  const fs::path keptFlight = folder.Path("flight.keep");
  const fs::path keptPlan = folder.Path("plan.keep");
  fs::rename(flight, keptFlight);
  fs::rename(plan, keptPlan);
  const fs::path fifo = folder.Path("fifo");
  ASSERT_TRUE(oddfiles::MakeFifo(fifo));
  const struct {
    const char* what;
    fs::path path;
    fs::path stands;  // what stands at path: linked there
    const char* message;
  } rows[] = {{"FIFO saved flight", flight, fifo, kNoFlight},
              {"endless saved flight", flight, "/dev/zero", kNoFlight},
              {"FIFO plan", plan, fifo, kNoPlan},
              {"endless plan", plan, "/dev/zero", kNoPlan}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Both files are put back in each round, so that just one of the two inputs is odd and the
    // message can be tied to it.
    fs::copy_file(keptFlight, flight, fs::copy_options::overwrite_existing);
    fs::copy_file(keptPlan, plan, fs::copy_options::overwrite_existing);
    fs::remove(r.path);
    fs::create_symlink(r.stands, r.path);
    Window w(AircraftWindow::B737);
    const std::size_t files = OpenFiles();
    // A plain call that waits would hold up the whole test run; with the time limit it shows as a
    // failed check.
    EXPECT_TRUE(oddfiles::EndsWithinASecond(fifo, [&] {
      EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
    })) << "the load waited";
    EXPECT_EQ(w.sink.shown, (Messages{r.message}));
    EXPECT_EQ(OpenFiles(), files);
    // The link must go before the next round, since copy_file would follow it to its target and
    // not replace it.
    fs::remove(r.path);
  }
}
#endif

TEST_F(LoadFlightTest, LineTooLongToHoldIsAReadFailure) {
  // Without this the limit of 1000 would still hold for loads in later tests.
  struct LimitGuard {
    ~LimitGuard() { SetLineLengthLimit(0); }
  } guard;
  SetLineLengthLimit(1000);
  const std::string endless(5000, '0');  // no CR: to the reader, a line without end
  struct Row {
    const char* what;
    std::vector<std::string> flight, plan;
    const char* message;
  };
  std::vector<std::string> longFlight = SavedFlightLines(kB737, "50", "50", "50");
  // The long line fills no field checked here and fails the load all the same, because reading it
  // is what fails. It stands among good lines, so it may not be skipped to carry on with the next
  // one.
  longFlight.insert(longFlight.begin() + 5, "Visibility=" + endless);
  std::vector<std::string> longPlan = PlanLines();
  longPlan.insert(longPlan.begin() + 2, "waypoint=" + endless);
  const Row rows[] = {{"saved flight", longFlight, PlanLines(), kNoFlight},
                      {"plan", SavedFlightLines(kB737, "50", "50", "50"), longPlan, kNoPlan}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    folder.SavedFlight(r.flight);
    Plan(r.plan);
    Window w(AircraftWindow::B737);
    EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
    EXPECT_EQ(w.sink.shown, (Messages{r.message}));
  }
  // A file that ends inside such a line fails the same way.
  folder.SavedFlightBytes(Crlf(SavedFlightLines(kB737, "50", "50", "50")) + endless);
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoFlight}));
}

TEST_F(LoadFlightTest, PlanThatIsAFolderCannotBeOpened) {
  Flight("50", "50", "50");
  // On POSIX systems a folder can be opened for reading and fails only when it is read, so a
  // successful open alone does not prove that there is a plan.
  fs::create_directories(folder.Path("EDDF to LIRF.pln"));
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
}

// Plan lines take effect one by one. The altitude is beyond the double range and stops the reading
// before its field is written: type and departure name stay, and the destination behind it is not
// reached. The load's own speeds would follow the plan, so those of 2650 from the tank edits
// remain.
TEST_F(LoadFlightTest, FailureWhileReadingThePlanKeepsWhatWasRead) {
  Flight("50", "50", "50");
  Plan({"type=IFR", "departure_name=Frankfurt/Main", "cruising_altitude=1E400",
        "destination_name=Fiumicino"});
  Window w(AircraftWindow::B737);
  const std::size_t files = OpenFiles();
  std::size_t filesAtMessage = 0;
  w.sink.onShow = [&](const std::string&) { filesAtMessage = OpenFiles(); };
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(filesAtMessage, files);  // the plan is closed before the message shows
  EXPECT_EQ(OpenFiles(), files);
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_EQ(w.info.Text(Field::Text3), "IFR");
  EXPECT_EQ(w.info.Text(Field::Text6), "Frankfurt/Main");
  EXPECT_EQ(w.info.Text(Field::Text4), "");
  EXPECT_EQ(w.info.Text(Field::Text7), "");
  EXPECT_EQ(w.Speeds(), "132/141/155");  // from the last tank edit
}

// The last ten characters are "1E99999.00", and the part before the point is too large for a
// double. The identifier is written before the elevation is converted, so Text2 is filled and
// Text12 is not.
TEST_F(LoadFlightTest, ElevationBeyondTheDoubleRangeFailsThePlan) {
  Flight("50", "50", "50");
  Plan({"type=IFR", "departure_id=EDDF, 1E99999.00"});
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_EQ(w.info.Text(Field::Text2), "EDDF");
  EXPECT_EQ(w.info.Text(Field::Text12), "");
}

// The plan name comes from the line after a GPS header. Without that header it stays empty and the
// load looks for ".pln". The tanks do not depend on the section, so the full 5300 is there even
// though the load fails.
TEST_F(LoadFlightTest, SavedFlightWithoutGpsSection) {
  folder.SavedFlight({"[Main]", "Aircraft=Tevaris Boeing 737-400", "Center=100", "LeftMain=100",
                      "RightMain=100"});
  Plan();
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_EQ(w.info.Text(Field::Text1), "");
  EXPECT_EQ(w.Fuel(), "5300");
  EXPECT_EQ(w.info.Text(Field::Text8), "100");
  // A file named ".pln" in the folder is the plan of an empty name.
  folder.Plan("", PlanLines());
  w.ClearLog();
  EXPECT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  // There are two blanks because the empty plan name stands between them.
  EXPECT_EQ(w.sink.shown, (Messages{"Flight Plan  Loaded"}));
}

// With no line to read, no sum is ever written and fuel on board stays empty, which leaves the
// speeds without a number to start from. That last step fails under the plan's message, although
// the plan itself was read.
TEST_F(LoadFlightTest, EmptySavedFlightOnTheFirstLoad) {
  folder.SavedFlightBytes("");
  folder.Plan("", PlanLines());  // even a plan of the empty name: the speeds cannot be computed
  Window w(AircraftWindow::B737);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_EQ(w.Fuel(), "");
  EXPECT_EQ(w.Speeds(), "//");
  EXPECT_EQ(w.info.Text(Field::Text4), "35000");  // the plan was read before the speeds failed
}

// An empty file opens and ends at once, which is no failure of the saved flight. The missing plan
// is what gets reported.
TEST_F(LoadFlightTest, EmptySavedFlightWithoutPlan) {
  folder.SavedFlightBytes("");
  Window w(AircraftWindow::A320);
  EXPECT_FALSE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kNoPlan}));
  EXPECT_TRUE(w.writes.empty());
}

// LeftMain=100, the LF and RightMain=100 form one line, which begins with the left tank's key and
// is read as 100. The right tank gets nothing, so the fuel is 2300 + 1500 = 3800.
TEST_F(LoadFlightTest, LinesEndAtCrOrCrLf) {
  folder.SavedFlightBytes("[GPS_Engine.0]\rFILENAME=EDDF to LIRF\r\nCenter=100\rLeftMain=100\nRightMain=100\r");
  Plan();
  Window w(AircraftWindow::B737);
  ASSERT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.info.Text(Field::Text14), "100");
  // A lone LF stays in the line, so "RightMain=" is no line of its own.
  EXPECT_EQ(w.info.Text(Field::Text8), "100");
  EXPECT_EQ(w.info.Text(Field::Text9), "");
  EXPECT_EQ(w.Fuel(), "3800");
}

// Where the file system tells case apart, opening the names as spelled in the code and the
// FILENAME line would miss these files. The load has to match them against the names in the folder
// without regard to case, extension included.
TEST_F(LoadFlightTest, SavedFlightNameMatchesInAnyCase) {
  WriteBytes(folder.Path("tevaris.flt"), Crlf(SavedFlightLines(kB737, "50", "50", "50")));
  WriteBytes(folder.Path("eddf TO lirf.PLN"), Crlf(PlanLines()));
  Window w(AircraftWindow::B737);
  EXPECT_TRUE(LoadFlight(w.info, LoadKind::WindowLoad));
  EXPECT_EQ(w.sink.shown, (Messages{kLoaded}));
}

}  // namespace
}  // namespace tevaris::coretest
