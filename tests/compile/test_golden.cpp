// One compile per aircraft from its sample saved-flights folder, with the shipped script library,
// compared byte for byte with the expected outputs in tests/data/compile/<aircraft>/.
// TEVARIS_UPDATE_GOLDEN=1 writes the expected files instead (check them by hand before keeping).
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CompileFixture.h"
#include "compiler/FlightLoader.h"

namespace tevaris::testing {
namespace {

// The plan name has no extension: "EDDF to LIRF" becomes the .flt, .pln and .abl names of the
// three outputs. An option that is not listed in cleared keeps the state it has after the load,
// since a row can only untick.
struct GoldenCase {
  const char* folder;
  AircraftWindow window;
  const char* plan;
  std::vector<std::pair<Field, const char*>> edits;  // typed after the load
  std::vector<Option> cleared;
};

// googletest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct, which hold pointers.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.folder; }

class GoldenTest : public CompileFixture, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, CompilesTheSample) {
  const GoldenCase& c = GetParam();
  const fs::path source = fs::path(TEVARIS_SOURCE_DIR);
  // The compile rewrites the plan in the saved-flights folder, so it works on a copy and the
  // sample in the source tree keeps its bytes.
  fs::copy(source / "samples" / c.folder / "Flight Simulator Files", saved_,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(source / "lib", work_ / "lib",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Taken before the load and the compile, so that the last check compares the saved flight with
  // the bytes as they were copied.
  const Tree samples = Snapshot(saved_);

  FlightInfo window(ProfileFor(c.window), sink_);
  ASSERT_TRUE(LoadFlight(window, LoadKind::WindowLoad)) << ::testing::PrintToString(log_);
  for (const auto& [field, text] : c.edits) window.Write(field, text);
  for (Option option : c.cleared) window.SetTicked(option, false);
  // The load's own messages are dropped here, which lets the check after the compile demand
  // exactly one message.
  log_.clear();
  RecordingHost host(log_);
  ASSERT_EQ(CompileAdventure(window, WorkingFolder(), host), CompileResult::Compiled);
  EXPECT_EQ(log_, std::vector<std::string>{std::string(CompiledMessage)});

  const std::string plan = c.plan;
  const std::vector<std::pair<fs::path, std::string>> outputs{
      {work_ / (plan + ".flt"), plan + ".flt"},
      {work_ / (plan + ".pln"), plan + ".pln"},
      {work_ / "lib" / (plan + ".abl"), "lib/" + plan + ".abl"},
  };
  const fs::path expected = fs::path(TEVARIS_TEST_DATA_DIR) / "compile" / c.folder;
  // getenv gives null when the variable is unset, so the pointer is tested before a string is made
  // from it. A value other than exactly "1" only compares.
  const char* update = std::getenv("TEVARIS_UPDATE_GOLDEN");
  for (const auto& [written, name] : outputs) {
    SCOPED_TRACE(name);
    // The expected file is written before it is read for the comparison, so an updating run
    // compares the output with itself and proves nothing about its content.
    if (update && std::string(update) == "1") WriteBytes(expected / name, ReadBytes(written));
    ASSERT_TRUE(fs::is_regular_file(expected / name));
    EXPECT_EQ(ReadBytes(written), ReadBytes(expected / name));
  }
  // The plan copied back is the plan copy; the saved flight is untouched.
  EXPECT_EQ(ReadBytes(saved_ / (plan + ".pln")), ReadBytes(work_ / (plan + ".pln")));
  EXPECT_EQ(ReadBytes(saved_ / "Tevaris.FLT"), samples.at("Tevaris.FLT"));
}

// The folder doubles as the test's name, so it must be unique among the rows and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Aircraft, GoldenTest,
    ::testing::Values(
        GoldenCase{"B737", AircraftWindow::B737, "EDDF to LIRF", {}, {}},
        GoldenCase{"CRJ", AircraftWindow::CRJ, "EDDM to LOWW", {{Field::Text4, "31000"}},
                   {Option::Check4}},
        GoldenCase{"A320", AircraftWindow::A320, "LFPG to LEMD", {{Field::Text14, "55.5"}},
                   {Option::Check1}},
        GoldenCase{"A300", AircraftWindow::A300, "EDDL to LTAI", {{Field::Text8, "80"}},
                   {Option::Check2}},
        GoldenCase{"B747", AircraftWindow::B747, "EGLL to KJFK", {{Field::Text14, "49"}}, {}},
        GoldenCase{"RJ85", AircraftWindow::RJ85, "LSZH to LIMC", {{Field::Text4, "27000"}},
                   {Option::Check3}}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace tevaris::testing
