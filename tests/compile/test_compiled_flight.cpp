// The guards and the compiled flight: the pass over the saved flight, the description line and
// the fuel blocks of the three-tank and six-tank windows.
#include <string>
#include <vector>

#include "CompileFixture.h"
#include "compiler/CompiledFlightWriter.h"

namespace tevaris::testing {
namespace {

// Runs compiles against prepared saved flights and checks when a compile stops early, which lines
// the compiled flight gets, and when the saved flight is too short. The tests fill window fields
// and input files, call Compile(), then compare the result, log_ and the bytes on disk; only the
// zone test calls DescriptionLine directly. The pass cases share these constants, which spell out
// the lines expected from the fixture's own field values, so a change to those values breaks many
// rows at once. The nine blanks here carry the 61 characters up to the altitude to 70.
const std::string kDescription =
    "Description=IFR Flight from Frankfurt/Main To Athens at 35000" + std::string(9, ' ') +
    " feet. Aircraft used: Tevaris Boeing 737-400 Created with QUORIX Ver. 1.0";
// Expected after a written line that begins with "[Main]", even "[Main]x", but not after a
// "[Main]" that directly follows a [GPS_Engine] line.
const std::string kScriptLine = "ABLSCRIPT=LIB\\EDDF to LIRF";
const std::string kAircraft = "Aircraft=Tevaris Boeing 737-400";

using GuardTest = CompileFixture;

TEST_F(GuardTest, EmptyPlanNameShowsLoadFirstAndTouchesNoFile) {
  // No saved flight and no plan at all: the guard must not even try to open them.
  Set(Field::Text1, "");
  // The hook is told of each file operation before it happens, and returning false lets the
  // operation go ahead. This one only keeps a record, so an empty list means that no operation was
  // even tried.
  std::vector<FileOp> ops;
  SetFileFaultHook([&](FileOp op, const std::string&) {
    ops.push_back(op);
    return false;
  });
  // The tree is compared as well as the operations, so a change that did not pass through the hook
  // would show too.
  const Tree before = Snapshot(root_);
  EXPECT_EQ(Compile(), CompileResult::NoPlan);
  EXPECT_EQ(log_, std::vector<std::string>{std::string(LoadPlanFirstMessage)});
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(Snapshot(root_), before);
}

// The title must match exactly: another case, a blank at either end, an empty text and a foreign
// aircraft all end in NotFleet. The standard files are in place, so the refusal cannot come from a
// missing input.
TEST_F(GuardTest, TitleOutsideTheFleetShowsMessageThenReturnsToMainWindow) {
  WriteStandardFiles();
  for (const char* title : {"tevaris boeing 737-400", "Tevaris Boeing 737-400 ", " Tevaris CRJ 100",
                            "", "Cessna Skyhawk"}) {
    SCOPED_TRACE(title);
    Set(Field::Combo1, title);
    std::vector<FileOp> ops;
    SetFileFaultHook([&](FileOp op, const std::string&) {
      ops.push_back(op);
      return false;
    });
    const Tree before = Snapshot(root_);
    EXPECT_EQ(Compile(), CompileResult::NotFleet);
    // The window goes only once the user has closed the message.
    EXPECT_EQ(log_, (std::vector<std::string>{std::string(NotFleetMessage), "<main window>"}));
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(Snapshot(root_), before);
    // The hook holds a reference to ops, which ends with this pass of the loop, so the hook has to
    // go first.
    SetFileFaultHook(nullptr);
  }
}

// The title is changed without a call to UseWindow, so the window stays the fixture's own while
// the title names another aircraft. The title must reach both places that show it, the Aircraft
// line and the description.
TEST_F(GuardTest, AnyWindowCompilesAnyFleetTitle) {
  WriteStandardFiles();
  Set(Field::Combo1, "Tevaris Airbus A320-200");
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  EXPECT_EQ(log_, std::vector<std::string>{std::string(CompiledMessage)});
  const std::string flight = ReadBytes(CompiledFile());
  // The line ends on both sides pin the whole line: extra text before or after the title would not
  // match.
  EXPECT_NE(flight.find("\r\nAircraft=Tevaris Airbus A320-200\r\n"), std::string::npos);
  EXPECT_NE(flight.find("Aircraft used: Tevaris Airbus A320-200 Created"), std::string::npos);
}

// ---- The pass over the saved flight ----

struct PassCase {
  // Becomes the test's name through the lambda at the end of the table, so it must be unique and
  // hold only letters, digits and underscores.
  const char* name;
  // Lines without their end marks, which Crlf adds. Rows close with a plain line such as X=1
  // because a replaced line needs another line after it; ReadPastEndTest covers what happens
  // otherwise.
  std::vector<std::string> savedFlight;
  // Ticks Check4. With it the three engine lines are replaced, without it they pass through as
  // they were.
  bool engineOff;
  // The complete expected file. The keys are tested in a fixed order, and a replaced line brings
  // in the next line, which meets only the later tests. In DescriptionThenTitle the Title line
  // arrives after the Title test and stays "Title=Old"; in EarlierKeyAfterLaterTest "Aircraft=B"
  // arrives after the tank lines, before the Aircraft test, and is replaced.
  std::vector<std::string> compiled;
};
// GoogleTest finds this overload by its name and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class CompiledFlightPassTest : public CompileFixture,
                               public ::testing::WithParamInterface<PassCase> {};

TEST_P(CompiledFlightPassTest, WritesTheLinesOfTheTable) {
  const PassCase& c = GetParam();
  WriteStandardFiles();
  // Must follow WriteStandardFiles, whose saved flight it replaces with the row's lines.
  WriteSavedFlight(Crlf(c.savedFlight));
  // Set in both directions, so that no row depends on how the fixture leaves the option.
  Info().SetTicked(Option::Check4, c.engineOff);
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // Comparing all bytes catches added, lost and reordered lines as well as wrong line ends.
  EXPECT_EQ(ReadBytes(CompiledFile()), Crlf(c.compiled));
}

// The window holds Text14 "55.5", Text8 "" and Text9 "40".
INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledFlightPassTest,
    ::testing::Values(
        PassCase{"MainThenTitleThenDescription",
                 {"[Main]", "Title=Old", "Description=Old", "AppVersion=9"},
                 true,
                 {"[Main]", kScriptLine, "Title=EDDF to LIRF", kDescription, "AppVersion=9"}},
        PassCase{"DescriptionThenTitle",
                 {"Description=Old", "Title=Old", "X=1"},
                 true,
                 {kDescription, "Title=Old", "X=1"}},
        PassCase{"TwoAircraftLines",
                 {"Aircraft=A", "Aircraft=B", "X=1"},
                 true,
                 {kAircraft, "Aircraft=B", "X=1"}},
        PassCase{"EarlierKeyAfterLaterTest",
                 {"Aircraft=A", "Title=Old", "Center=1", "a", "b", "Aircraft=B", "X=1"},
                 true,
                 {kAircraft, "Title=Old", "Center=55.5", "LeftMain=", "RightMain=40", kAircraft,
                  "X=1"}},
        PassCase{"MainAfterReplacedTitle",
                 {"Title=Old", "[Main]", "X=1"},
                 true,
                 {"Title=EDDF to LIRF", "[Main]", kScriptLine, "X=1"}},
        PassCase{"MainAmongTankLines",
                 {"Center=1", "[Main]", "[Main]", "[Main]", "X=1"},
                 true,
                 {"Center=55.5", "LeftMain=", "RightMain=40", "[Main]", kScriptLine, "X=1"}},
        PassCase{"LineAfterGpsGoesThroughNoTest",
                 {"[GPS_Engine]", "Title=Old", "Aircraft=A", "X=1"},
                 true,
                 {"[GPS_Engine]", "Title=Old", kAircraft, "X=1"}},
        PassCase{"LineBeginningWithMainGetsTheScriptLineToo",
                 {"[Main]x", "[Main] ", "X=1"},
                 true,
                 {"[Main]x", kScriptLine, "[Main] ", kScriptLine, "X=1"}},
        PassCase{"MainTakenByGpsGetsNoScriptLine",
                 {"[GPS_Engine]", "[Main]", "X=1"},
                 true,
                 {"[GPS_Engine]", "[Main]", "X=1"}},
        PassCase{"EveryMainHasItsScriptLineAndOldOneStays",
                 {"[Main]", "ABLSCRIPT=LIB\\Old", "[Main]", "X=1"},
                 true,
                 {"[Main]", kScriptLine, "ABLSCRIPT=LIB\\Old", "[Main]", kScriptLine, "X=1"}},
        PassCase{"KeysInOtherCaseStay",
                 {"title=a", "DESCRIPTION=b", "[gps]", "center=1", "aircraft=z", "pct engine rpm=5",
                  "batteryswitch=True", "avionicsswitch=True", "[MAIN]", "X=1"},
                 true,
                 {"title=a", "DESCRIPTION=b", "[gps]", "center=1", "aircraft=z", "pct engine rpm=5",
                  "batteryswitch=True", "avionicsswitch=True", "[MAIN]", "X=1"}},
        PassCase{"KeyWithoutItsLastCharacterStays",
                 {"Title", "Center", "[Mai", "X=1"},
                 true,
                 {"Title", "Center", "[Mai", "X=1"}},
        PassCase{"EngineOffReplacesAllThreeInOnePass",
                 {"Pct Engine RPM=55.0", "BatterySwitch=True", "AvionicsSwitch=True", "X=1"},
                 true,
                 {"Pct Engine RPM=0.000000", "BatterySwitch=FALSE", "AvionicsSwitch=FALSE", "X=1"}},
        PassCase{"EngineOnKeepsTheEngineLines",
                 {"Pct Engine RPM=55.0", "BatterySwitch=True", "AvionicsSwitch=True", "X=1"},
                 false,
                 {"Pct Engine RPM=55.0", "BatterySwitch=True", "AvionicsSwitch=True", "X=1"}},
        PassCase{"EmptyAndLongLinesPassUnchanged",
                 {"", std::string(300, 'x'), "a\nb", "X=1"},
                 true,
                 {"", std::string(300, 'x'), "a\nb", "X=1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The input ends right after "Last=1". The rest of the file still counts as a line, and it is
// written with the same end mark as the others.
TEST_F(CompileFixture, LastLineWithoutEndMarkIsWrittenWithOne) {
  WriteStandardFiles();
  WriteSavedFlight("[Main]\r\nLast=1");
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  EXPECT_EQ(ReadBytes(CompiledFile()), Crlf({"[Main]", kScriptLine, "Last=1"}));
}

// The texts are copied and not read as numbers: the leading blank and the trailing zero of " 7.50"
// survive, and an empty text leaves nothing after the equals sign. The lines "a" and "b" are there
// to be replaced by LeftMain and RightMain.
TEST_F(CompileFixture, TankAndAltitudeTextsAreWrittenAsTyped) {
  WriteStandardFiles();
  WriteSavedFlight(Crlf({"Description=x", "Center=1", "a", "b", "X=1"}));
  Set(Field::Text14, " 7.50");
  Set(Field::Text9, "");
  Set(Field::Text4, "0350e2");
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // "0350e2" has six characters, so the text up to it is 62 long and eight blanks bring it to 70.
  const std::string description = "Description=IFR Flight from Frankfurt/Main To Athens at 0350e2" +
                                  std::string(8, ' ') +
                                  " feet. Aircraft used: Tevaris Boeing 737-400 Created with "
                                  "QUORIX Ver. 1.0";
  EXPECT_EQ(ReadBytes(CompiledFile()),
            Crlf({description, "Center= 7.50", "LeftMain=", "RightMain=", "X=1"}));
}

// ---- The description line's print zones ----

struct ZoneCase {
  const char* altitude;  // the text up to the altitude is 56 characters plus the altitude
  // Blanks added before " feet", not counting the one that " feet" itself begins with. None are
  // added when the text already fills whole zones of 14.
  std::size_t blanks;
};
// The quotes make the row with the empty altitude visible in a failure report.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << '"' << c.altitude << '"'; }

class DescriptionZoneTest : public CompileFixture, public ::testing::WithParamInterface<ZoneCase> {};

// Calls DescriptionLine on the window's fields, with no files and no compile. Only the altitude
// changes; the towns and the title come from the fixture.
TEST_P(DescriptionZoneTest, FeetStartsTheNextZone) {
  Set(Field::Text4, GetParam().altitude);
  const std::string line = DescriptionLine(Info());
  const std::string head = "Description=IFR Flight from Frankfurt/Main To Athens at ";
  // The blank counts in the table rest on this length, so a changed town name stops the test here
  // instead of failing each row with a puzzling difference.
  ASSERT_EQ(head.size(), 56u);
  const std::size_t n = head.size() + std::string(GetParam().altitude).size();
  EXPECT_EQ(line, head + GetParam().altitude + std::string(GetParam().blanks, ' ') +
                      " feet. Aircraft used: Tevaris Boeing 737-400 Created with QUORIX Ver. 1.0");
  // Checks the table itself: text and blanks together must end on a zone boundary, as in 61 + 9 =
  // 70 or 71 + 13 = 84.
  EXPECT_EQ((n + GetParam().blanks) % 14, 0u);
}

// The altitudes of 13, 14 and 15 characters surround a boundary: 69 characters need one blank, 70
// need none and 71 need thirteen.
INSTANTIATE_TEST_SUITE_P(Zones, DescriptionZoneTest,
                         ::testing::Values(ZoneCase{"35000", 9},  // 61 characters: " feet" at 71
                                           ZoneCase{"1", 13},
                                           ZoneCase{"abcdefghijklm", 1},
                                           ZoneCase{"abcdefghijklmn", 0},  // 70: a whole zone
                                           ZoneCase{"", 0},                // 56: a whole zone
                                           ZoneCase{"abcdefghijklmno", 13}));

// ---- The six-tank fuel block ----

TEST_F(CompileFixture, SixTankWindowWritesAllTanksFromTheTotal) {
  // In this window the text of Text14 goes undivided into six tank lines, where the three-tank
  // window takes a text for each tank.
  UseWindow(AircraftWindow::B747);
  Set(Field::Text14, "49");
  WriteStandardFiles();
  // Center= and the four lines after it become five tank lines, "Center 2" is dropped, Center3 and
  // LeftTip are kept, and Center2=49 is added after them. The Aircraft line is the eighth after
  // Center= and still gets its new title.
  WriteSavedFlight(Crlf({"[fuel]", "Center=62.000000", "LeftMain=88.000000", "RightMain=88.000000",
                         "LeftAux=95.000000", "RightAux=95.000000", "Center 2=70.000000",
                         "Center3=0.000000", "LeftTip=0.000000", "Aircraft=Old", "X=1"}));
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // The fifth line after "Center=" is dropped; the eighth goes on through the later tests.
  EXPECT_EQ(ReadBytes(CompiledFile()),
            Crlf({"[fuel]", "Center=49", "LeftMain=49", "RightMain=49", "LeftAux=49",
                  "RightAux=49", "Center3=0.000000", "LeftTip=0.000000", "Center2=49",
                  "Aircraft=Tevaris Boeing 747-400", "X=1"}));
}

// The block counts lines and does not look at their keys. Four lines after "Center=1" are
// overwritten and "Center=2" is dropped, although some of them would be replaced or expanded
// elsewhere. The text "49.5x" shows that the value is not checked as a number.
TEST_F(CompileFixture, SixTankBlockReplacesWhateverTheLinesHold) {
  UseWindow(AircraftWindow::B747);
  Set(Field::Text14, "49.5x");
  WriteStandardFiles();
  WriteSavedFlight(Crlf({"Center=1", "[Main]", "Title=a", "Aircraft=b", "[GPS_X", "Center=2",
                         "[Main]", "Title=c", "Last=1"}));
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // The sixth and seventh lines are written as they stand: no script line, no new title.
  EXPECT_EQ(ReadBytes(CompiledFile()),
            Crlf({"Center=49.5x", "LeftMain=49.5x", "RightMain=49.5x", "LeftAux=49.5x",
                  "RightAux=49.5x", "[Main]", "Title=c", "Center2=49.5x", "Last=1"}));
}

// ---- Lines taken past the end of the saved flight ----

struct EndCase {
  const char* name;
  // Decides how many lines a Center= line takes up, and so how many must follow it.
  AircraftWindow window;
  std::vector<std::string> savedFlight;
  bool engineOff;
  // True marks a flight that is just long enough, or one whose last line is not replaced.
  bool compiles;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ReadPastEndTest : public CompileFixture, public ::testing::WithParamInterface<EndCase> {};

// Each failing row must name the saved flight as the file at fault and leave the tree as it was,
// even though the lines before the short end could have been written.
TEST_P(ReadPastEndTest, FailsBeforeAnythingIsWritten) {
  const EndCase& c = GetParam();
  UseWindow(c.window);
  WriteStandardFiles();
  WriteSavedFlight(Crlf(c.savedFlight));
  Info().SetTicked(Option::Check4, c.engineOff);
  // Rows that compile only have to succeed; the contents are checked by the pass cases.
  if (c.compiles) {
    EXPECT_EQ(Compile(), CompileResult::Compiled);
    return;
  }
  const Tree before = Snapshot(root_);
  const FileError error = CompileFailure();
  EXPECT_EQ(error.path(), savedFolder_ + "Tevaris.FLT");
  // The error's path is the one the compile used, while the message shows the folder through
  // ShownPath.
  EXPECT_EQ(error.message(),
            "A line was read past the end of the file:\n" + ShownPath(savedFolder_) + "Tevaris.FLT");
  EXPECT_EQ(Snapshot(root_), before);  // no compiled flight, plan, copy, script or temp file
  EXPECT_TRUE(log_.empty());
}

// The rows set the limits from both sides. A three-tank Center= needs three lines after it, two to
// replace and one to go on with; the six-tank one needs eight, and [GPS_Engine] needs two. The
// other replaced lines fail when they stand last, but the engine lines may stand last when the
// option is off, since nothing replaces them then.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPastEndTest,
    ::testing::Values(
        EndCase{"TitleLast", AircraftWindow::B737, {"[Main]", "Title=x"}, true, false},
        EndCase{"DescriptionLast", AircraftWindow::B737, {"a", "Description=x"}, true, false},
        EndCase{"TitleThenDescriptionLast", AircraftWindow::B737, {"Title=a", "Description=b"},
                true, false},
        EndCase{"AircraftLast", AircraftWindow::B737, {"a", "Aircraft=x"}, true, false},
        EndCase{"GpsLast", AircraftWindow::B737, {"a", "[GPS_Engine]"}, true, false},
        EndCase{"GpsSecondToLast", AircraftWindow::B737, {"[GPS_Engine]", "FILENAME=x"}, true,
                false},
        EndCase{"GpsThirdToLast", AircraftWindow::B737, {"[GPS_Engine]", "FILENAME=x", "y"}, true,
                true},
        EndCase{"CenterLast", AircraftWindow::B737, {"a", "Center=1"}, true, false},
        EndCase{"CenterSecondToLast", AircraftWindow::B737, {"Center=1", "a"}, true, false},
        EndCase{"CenterThirdToLast", AircraftWindow::B737, {"Center=1", "a", "b"}, true, false},
        EndCase{"CenterFourthToLast", AircraftWindow::B737, {"Center=1", "a", "b", "c"}, true,
                true},
        EndCase{"EngineRpmLast", AircraftWindow::B737, {"a", "Pct Engine RPM=1"}, true, false},
        EndCase{"BatteryLast", AircraftWindow::B737, {"a", "BatterySwitch=True"}, true, false},
        EndCase{"AvionicsLast", AircraftWindow::B737, {"a", "AvionicsSwitch=True"}, true, false},
        EndCase{"EngineLinesLastWithEngineOn", AircraftWindow::B737,
                {"Pct Engine RPM=1", "BatterySwitch=True", "AvionicsSwitch=True"}, false, true},
        EndCase{"SixTankCenterWithSevenAfter", AircraftWindow::B747,
                {"Center=1", "1", "2", "3", "4", "5", "6", "7"}, true, false},
        EndCase{"SixTankCenterWithEightAfter", AircraftWindow::B747,
                {"Center=1", "1", "2", "3", "4", "5", "6", "7", "8"}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tevaris::testing
