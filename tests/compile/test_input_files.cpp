// Inputs of a compile that are not plain files, or hold a line too long to hold: the compile
// reports the file and why, at once, and leaves no temporary file.
#include <string>
#include <vector>

#include "CompileFixture.h"
#include "tests/support/OddFiles.h"

namespace tevaris::testing {
namespace {

// Which input, the path the compile opens it by, and what is complete when it fails there.
struct Input {
  const char* name;
  // A function rather than a path, because the table is built before a fixture exists and the
  // folders belong to the fixture.
  fs::path (*file)(const CompileFixture&);
  // Gives the path in the compile's own spelling, which is what the error must carry. It can
  // differ in its separators from the path that file gives.
  std::string (*opened)(const CompilePaths&);
  bool compiledComplete;
  bool planUpdated;
};

// The rows follow the order in which the compile reads its inputs, so the flags show how far it
// got. A bad saved flight leaves no output, a bad plan leaves the compiled flight, and a bad
// script part leaves the compiled flight and the updated plan.
const Input kInputs[] = {
    {"SavedFlight", [](const CompileFixture& f) { return f.SavedFlightFile(); },
     [](const CompilePaths& p) { return p.savedFlight; }, false, false},
    {"FlightPlan", [](const CompileFixture& f) { return f.PlanFile(); },
     [](const CompilePaths& p) { return p.flightPlan; }, true, false},
    {"ScriptHead", [](const CompileFixture& f) { return f.Lib() / "Tevaris.abl"; },
     [](const CompilePaths& p) { return p.scriptHead; }, true, true},
    {"ScriptTail", [](const CompileFixture& f) { return f.Lib() / "Tevaris2.abl"; },
     [](const CompilePaths& p) { return p.scriptTail; }, true, true},
};

class InputFileTest : public CompileFixture, public ::testing::WithParamInterface<Input> {
 public:
  void SetUp() override {
    CompileFixture::SetUp();
    WriteStandardFiles();
    planBefore_ = ReadBytes(PlanFile());
  }
  void TearDown() override {
    // The limit is set through a free function and would outlast this fixture. TearDown also runs
    // after a failed assertion, so the 2000 never reaches the next test.
    SetLineLengthLimit(0);
    CompileFixture::TearDown();
  }

  CompilePaths Paths() const { return PathsFor(kPlan, WorkingFolder()); }

  // The outputs complete before the failing input, and nothing else written or left.
  void ExpectOutputsBefore(const Input& input) {
    EXPECT_EQ(fs::is_regular_file(CompiledFile()), input.compiledComplete);
    // In the FIFO and device rows the plan itself may be a link to one of them. is_regular_file
    // follows the link and gives false, which avoids a read that would block or never end.
    if (fs::is_regular_file(PlanFile())) {
      EXPECT_EQ(ReadBytes(PlanFile()) != planBefore_, input.planUpdated);
    }
    EXPECT_FALSE(fs::exists(ScriptFile()));
    EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
  }

  std::string planBefore_;
};

TEST_P(InputFileTest, LineTooLongToHoldIsReportedAndEndsTheCompile) {
  const Input& input = GetParam();
  const fs::path file = input.file(*this);
  const std::string bytes = ReadBytes(file);
  // The short first line makes the failure come in the middle of reading: line two has 3000 bytes
  // against a limit of 2000. The original content follows it.
  WriteBytes(file, "first line\r\n" + std::string(3000, 'x') + "\r\n" + bytes);
  // Read again because in the FlightPlan row the line above has just changed the plan. The bytes
  // from SetUp would make an untouched plan look updated.
  planBefore_ = ReadBytes(PlanFile());
  SetLineLengthLimit(2000);
  const FileError error = CompileFailure();
  EXPECT_EQ(error.path(), input.opened(Paths()));
  EXPECT_EQ(error.failure(), "A line could not be read");
  EXPECT_EQ(error.reason(), "The line is longer than 2000 bytes");
  EXPECT_TRUE(log_.empty());
  ExpectOutputsBefore(input);
}

#ifndef _WIN32
TEST_P(InputFileTest, FifoOrDeviceIsReportedAtOnce) {
  const Input& input = GetParam();
  const fs::path file = input.file(*this);
  const fs::path fifo = root_ / "fifo";
  ASSERT_TRUE(oddfiles::MakeFifo(fifo));
  const struct {
    fs::path stands;
    const char* reason;
  } rows[] = {{fifo, "Is a FIFO, not a file"}, {"/dev/zero", "Is a device, not a file"}};
  const std::string bytes = ReadBytes(file);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    // Each round starts from the old plan and without compiled outputs. Otherwise what the first
    // round wrote would pass for the work of the second.
    WriteStandardFiles();
    fs::remove(CompiledFile());
    fs::remove(PlanCopyFile());
    fs::remove(file);
    fs::create_symlink(row.stands, file);
    FileError error("", "");
    // Opening a FIFO for reading waits until a writer opens it, so a compile that opened its input
    // without looking at its type would hang here.
    EXPECT_TRUE(oddfiles::EndsWithinASecond(fifo, [&] { error = CompileFailure(); }))
        << "the compile waited";
    const std::string opened = input.opened(Paths());
    EXPECT_EQ(error.path(), opened);
    EXPECT_EQ(error.failure(), "The file could not be opened for reading");
    EXPECT_EQ(error.reason(), row.reason);
    std::string shown = opened;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    EXPECT_EQ(error.message(),
              "The file could not be opened for reading:\n" + shown + "\n" + row.reason);
    EXPECT_TRUE(log_.empty());
    ExpectOutputsBefore(input);
    // The link goes first, so that the bytes make a plain file again instead of being written
    // through the link.
    fs::remove(file);
    WriteBytes(file, bytes);
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(Inputs, InputFileTest, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tevaris::testing
