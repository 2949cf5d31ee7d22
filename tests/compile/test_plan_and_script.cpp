// The flight plan with the new cruising altitude, its copy back, and the adventure script.
#include <string>
#include <vector>

#include "CompileFixture.h"
#include "compiler/FlightLoader.h"

namespace tevaris::testing {
namespace {

// One row gives the plan's raw bytes, the altitude as typed into Text4, and the bytes expected in
// both the copy and the plan itself.
struct PlanCase {
  const char* name;
  std::string plan;
  const char* altitude;
  std::string updated;
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanUpdateTest : public CompileFixture, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanUpdateTest, CopyAndPlanHoldTheNewAltitude) {
  const PlanCase& c = GetParam();
  WriteStandardFiles();
  // Must follow WriteStandardFiles, which writes a plan of its own.
  WritePlan(c.plan);
  Set(Field::Text4, c.altitude);
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  EXPECT_EQ(ReadBytes(PlanCopyFile()), c.updated);
  // The same bytes are expected here as in the copy, because the compile also updates the plan it
  // read.
  EXPECT_EQ(ReadBytes(PlanFile()), c.updated);
}

// A line ends at a carriage return, with or without a line feed after it, and is written back with
// both. A lone line feed is ordinary text: "a\ncruising_altitude=1" is one line that begins with
// "a", so its 1 survives although 35000 was typed. Only the first line that begins with "cruising"
// is replaced, and it is replaced whole, so "cruisingSpeed=300" becomes "cruising_altitude=35000".
// A plan without such a line gains none, and an empty plan stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanUpdateTest,
    ::testing::Values(
        PlanCase{"NoCruisingLine", "[flightplan]\r\ntype=IFR\r\ndeparture_id=EDDF", "35000",
                 Crlf({"[flightplan]", "type=IFR", "departure_id=EDDF"})},
        PlanCase{"LoneCarriageReturns", "a\rcruising_altitude=41000\rb\r", "35000",
                 Crlf({"a", "cruising_altitude=35000", "b"})},
        PlanCase{"LoneLineFeedStaysInTheLine", "a\ncruising_altitude=1\r\nb\r\n", "35000",
                 Crlf({"a\ncruising_altitude=1", "b"})},
        PlanCase{"TwoCruisingLines", Crlf({"cruising_altitude=1", "cruising_altitude=2", "z"}),
                 "35000", Crlf({"cruising_altitude=35000", "cruising_altitude=2", "z"})},
        PlanCase{"AnyLineBeginningCruising",
                 Crlf({"cruisingSpeed=300", "Cruising_altitude=3", "cruisin", "z"}), "35000",
                 Crlf({"cruising_altitude=35000", "Cruising_altitude=3", "cruisin", "z"})},
        PlanCase{"EmptyAltitude", Crlf({"a", "cruising_altitude=41000", "b"}), "",
                 Crlf({"a", "cruising_altitude=", "b"})},
        PlanCase{"AltitudeAsTyped", Crlf({"a", "cruising_altitude=41000", "b"}), " 12000.50",
                 Crlf({"a", "cruising_altitude= 12000.50", "b"})},
        PlanCase{"EmptyPlan", "", "35000", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScriptCase {
  const char* name;
  std::string head, tail;
  const char *v1, *vr, *v2;
  // The order here is that of the check boxes, while the script writes its lines the other way
  // round: speed, list, rate. A row with false, false, true therefore expects "CallSpeed = 1;"
  // first and two zeros after it.
  bool rate, list, speed;  // Check1, Check2, Check3
  std::string script;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class AdventureScriptTest : public CompileFixture,
                            public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AdventureScriptTest, HeadSixLinesTail) {
  const ScriptCase& c = GetParam();
  WriteStandardFiles();
  // Replaces the library files that WriteStandardFiles has just written, so the case alone decides
  // what surrounds the six lines.
  WriteBytes(work_ / "lib" / "Tevaris.abl", c.head);
  WriteBytes(work_ / "lib" / "Tevaris2.abl", c.tail);
  Set(Field::V1, c.v1);
  Set(Field::Vr, c.vr);
  Set(Field::V2, c.v2);
  Info().SetTicked(Option::Check1, c.rate);
  Info().SetTicked(Option::Check2, c.list);
  Info().SetTicked(Option::Check3, c.speed);
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // One message even for the row with an empty V1 and "15O" as V2: the speeds are copied as text,
  // and a value that is no number neither stops the compile nor adds a warning.
  EXPECT_EQ(log_, std::vector<std::string>{std::string(CompiledMessage)});
  EXPECT_EQ(ReadBytes(ScriptFile()), c.script);
}

// The six generated lines for 140, 145 and 150 with the three options ticked, the last one ending
// in a line end too. EachCompileReplacesTheOutputsWhole also relies on them, so they must match
// the fixture's standard values.
const std::string kAllOn = Crlf({"nV1=140;", "nVr=145;", "nV2=150;", "CallSpeed = 1;",
                                 "CallList = 1;", "RateFlight = 1;"});

// Three rows tick a single option each, so two options swapped in the script would fail at least
// one of them. The head and tail are split into lines like the plan: a head ending in "Var b;"
// gets a line end, which keeps nV1 on a line of its own, while an empty head or tail adds no blank
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdventureScriptTest,
    ::testing::Values(
        ScriptCase{"AllOptionsSet", "// head\r\n", "// tail\r\n", "140", "145", "150", true, true,
                   true, "// head\r\n" + kAllOn + "// tail\r\n"},
        ScriptCase{"AllOptionsClear", "", "", "140", "145", "150", false, false, false,
                   Crlf({"nV1=140;", "nVr=145;", "nV2=150;", "CallSpeed = 0;", "CallList = 0;",
                         "RateFlight = 0;"})},
        ScriptCase{"SpeedCallsFromCheck3", "", "", "140", "145", "150", false, false, true,
                   Crlf({"nV1=140;", "nVr=145;", "nV2=150;", "CallSpeed = 1;", "CallList = 0;",
                         "RateFlight = 0;"})},
        ScriptCase{"CheckListFromCheck2", "", "", "140", "145", "150", false, true, false,
                   Crlf({"nV1=140;", "nVr=145;", "nV2=150;", "CallSpeed = 0;", "CallList = 1;",
                         "RateFlight = 0;"})},
        ScriptCase{"RatingFromCheck1", "", "", "140", "145", "150", true, false, false,
                   Crlf({"nV1=140;", "nVr=145;", "nV2=150;", "CallSpeed = 0;", "CallList = 0;",
                         "RateFlight = 1;"})},
        ScriptCase{"SpeedsAsTyped", "", "", "", " 145.0", "15O", true, true, true,
                   Crlf({"nV1=;", "nVr= 145.0;", "nV2=15O;", "CallSpeed = 1;", "CallList = 1;",
                         "RateFlight = 1;"})},
        ScriptCase{"EmptyHeadAndTailGiveTheSixLines", "", "", "140", "145", "150", true, true,
                   true, kAllOn},
        ScriptCase{"HeadWithoutFinalLineEnd", "Var a;\r\nVar b;", "End", "140", "145", "150",
                   true, true, true, "Var a;\r\nVar b;\r\n" + kAllOn + "End\r\n"},
        ScriptCase{"LibraryLinesEndingInLoneCr", "A\rB\r", "C\rD", "140", "145", "150", true,
                   true, true, "A\r\nB\r\n" + kAllOn + "C\r\nD\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The altitude makes a full circle here: typed in the window, written into the saved plan by the
// compile, and read back from there by a later load.
TEST_F(CompileFixture, ReloadAfterCompileShowsTheNewAltitude) {
  fs::copy(fs::path(TEVARIS_SOURCE_DIR) / "samples" / "B737" / "Flight Simulator Files", saved_,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  FlightInfo window(ProfileFor(AircraftWindow::B737), sink_);
  ASSERT_TRUE(LoadFlight(window, LoadKind::WindowLoad)) << ::testing::PrintToString(log_);
  window.Write(Field::Text4, "33000");
  log_.clear();
  RecordingHost host(log_);
  ASSERT_EQ(CompileAdventure(window, WorkingFolder(), host), CompileResult::Compiled);

  // A value that differs from the compiled one, so that the 33000 found after the reload can only
  // have come from the plan on disk.
  window.Write(Field::Text4, "1");
  log_.clear();
  ASSERT_TRUE(LoadFlight(window, LoadKind::Reload));
  EXPECT_EQ(window.Text(Field::Text4), "33000");
  EXPECT_EQ(log_, std::vector<std::string>{"Flight Plan EDDF to LIRF Loaded"});

  // A window opened afresh reads the same plan.
  FlightInfo fresh(ProfileFor(AircraftWindow::B737), sink_);
  // This window has never held the typed altitude, so it shows that the value does not depend on
  // anything kept in the first one.
  ASSERT_TRUE(LoadFlight(fresh, LoadKind::WindowLoad));
  EXPECT_EQ(fresh.Text(Field::Text4), "33000");
}

// Names are bytes of the code page; on disk they are the system's text (UTF-8 on Linux), and the
// outputs get such names too.
TEST_F(CompileFixture, AccentedFolderAndPlanLoadAndCompileUnderTheSystemsNames) {
  // The folder on disk has a small accented letter, while the setting below gives the capital one
  // as a single code page byte, the rest in other case, and backslashes. Loading works only if the
  // lookup bridges all of these at once.
  const fs::path saved = root_ / OnDisk("Jos\u00e9") / "Flight Simulator Files";
  fs::create_directories(saved);
  fs::copy(fs::path(TEVARIS_SOURCE_DIR) / "samples" / "B737" / "Flight Simulator Files", saved);
  // The plan's name is in capitals but the flight will name it in mixed case, so both the load and
  // the copy back must find it regardless of case, accented letter included.
  fs::rename(saved / "EDDF to LIRF.pln", saved / OnDisk("Z\u00dcRICH TO MILAN.pln"));
  std::string flight = ReadBytes(saved / "Tevaris.FLT");
  // 21 is the length of "FILENAME=EDDF to LIRF", 9 for the key with its sign and 12 for the name.
  // If the sample did not hold that text, find would give npos and replace would throw, so the
  // test cannot go on with the old name.
  flight.replace(flight.find("FILENAME=EDDF to LIRF"), 21, "FILENAME=Z\xFCrich to Milan");
  WriteBytes(saved / "Tevaris.FLT", flight);
  SetSavedFlightFolder(root_.string() + "\\JOS\xC9\\flight simulator files\\");

  FlightInfo window(ProfileFor(AircraftWindow::B737), sink_);
  ASSERT_TRUE(LoadFlight(window, LoadKind::WindowLoad)) << ::testing::PrintToString(log_);
  // The window keeps the name as code page bytes; conversion belongs only to names on disk.
  EXPECT_EQ(window.Text(Field::Text1), "Z\xFCrich to Milan");
  window.Write(Field::Text4, "33000");
  log_.clear();
  RecordingHost host(log_);
  ASSERT_EQ(CompileAdventure(window, WorkingFolder(), host), CompileResult::Compiled);

  // New outputs take the spelling used in the flight, unlike the plan that already exists in
  // capitals.
  const fs::path flightOut = work_ / OnDisk("Z\u00fcrich to Milan.flt");
  for (const fs::path& output : {flightOut, work_ / OnDisk("Z\u00fcrich to Milan.pln"),
                                 work_ / "lib" / OnDisk("Z\u00fcrich to Milan.abl")}) {
    EXPECT_TRUE(fs::exists(output)) << output;
  }
  // Inside the file the title stays in the code page, although the file's own name is converted.
  EXPECT_NE(ReadBytes(flightOut).find("Title=Z\xFCrich to Milan\r\n"), std::string::npos);
  // The plan is updated in place, whatever the case of its name.
  EXPECT_NE(ReadBytes(saved / OnDisk("Z\u00dcRICH TO MILAN.pln")).find("cruising_altitude=33000"),
            std::string::npos);
#ifndef _WIN32  // there a replaced file takes the name it was written under, and names are text
  // A second plan in the flight's spelling would mean that the copy back had created a file beside
  // the one it was to replace.
  EXPECT_FALSE(fs::exists(saved / OnDisk("Z\u00fcrich to Milan.pln")));
  // No name on disk holds the code page's bytes.
  for (const fs::path& dir : {work_, work_ / "lib", saved}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      // In UTF-8 this letter is the two bytes C3 BC, so a properly converted name cannot contain
      // the single byte FC that is searched for.
      EXPECT_EQ(entry.path().filename().string().find("Z\xFCrich"), std::string::npos)
          << entry.path();
    }
  }
#endif
}

TEST_F(CompileFixture, EachCompileReplacesTheOutputsWhole) {
  WriteStandardFiles();
  // Longer outputs from an earlier compile must not leave their tails behind.
  WriteBytes(CompiledFile(), std::string(10000, 'x'));
  WriteBytes(PlanCopyFile(), std::string(10000, 'x'));
  WriteBytes(ScriptFile(), std::string(10000, 'x'));
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  const Tree first = Snapshot(root_);
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // The second compile starts from a plan that already has the new altitude. Comparing the whole
  // tree shows that it gives the same bytes again and adds no file.
  EXPECT_EQ(Snapshot(root_), first);
  EXPECT_EQ(ReadBytes(ScriptFile()), std::string(kHead) + kAllOn + kTail);
  EXPECT_EQ(ReadBytes(PlanCopyFile()),
            Crlf({"[flightplan]", "type=IFR", "cruising_altitude=35000", "departure_id=EDDF",
                  "destination_id=LIRF"}));
}

}  // namespace
}  // namespace tevaris::testing
