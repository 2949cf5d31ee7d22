// File failures of a compile, and the compiles it refuses: what is reported and which outputs
// stand complete afterwards.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CompileFixture.h"

namespace tevaris::testing {
namespace {

// An output: not there, as an earlier compile left it, or the complete new file.
enum class State { Absent, Old, New };

// Starts from the outputs of an earlier compile (other speeds and altitude) and knows what the
// complete outputs of the compile under test hold.
class FailureFixture : public CompileFixture {
 public:
  // Compiles twice from the same plan with different fields to learn the complete old and new
  // texts, then puts the old outputs and the old plan back. The fields stay at the second set of
  // values, so a test's own compile aims at exactly the texts in new_.
  void SetUp() override {
    CompileFixture::SetUp();
    WriteStandardFiles();
    // Kept because a compile rewrites the plan in the saved-flights folder with the new altitude.
    const std::string oldPlan = ReadBytes(PlanFile());
    // The speed and the altitude differ from the second compile so that the outputs of the two can
    // be told apart.
    Set(Field::V1, "120");
    Set(Field::Text4, "33000");
    ASSERT_EQ(Compile(), CompileResult::Compiled);
    old_ = Outputs();
    // Undoes the first compile's update, so that both compiles start from the same plan.
    WritePlan(oldPlan);
    Set(Field::V1, "140");
    Set(Field::Text4, "35000");
    ASSERT_EQ(Compile(), CompileResult::Compiled);
    new_ = Outputs();
    // If the update changed nothing, the rows could not tell an updated plan from an untouched
    // one.
    ASSERT_NE(new_.plan, oldPlan);
    for (const std::string& text : {new_.compiled, new_.plan, new_.script}) {
      // No new text may equal an old one, or a check for State::New would also pass on a file left
      // from the earlier compile.
      ASSERT_EQ(std::count(old_.begin(), old_.end(), text), 0);
    }
    // From here the second compile's files give way to the first's, which is the state every row
    // starts from.
    WriteBytes(CompiledFile(), old_.compiled);
    WriteBytes(PlanCopyFile(), old_.plan);
    WriteBytes(ScriptFile(), old_.script);
    WritePlan(oldPlan);
    // The successful compiles above leave their messages in the log, and the tests expect it to be
    // empty after a failure.
    log_.clear();
  }

  // The plan text stands for two files: the copy in the working folder and the updated plan in the
  // saved-flights folder have the same bytes after a full compile.
  struct Texts {
    std::string compiled, plan, script;
    const std::string* begin() const { return &compiled; }
    const std::string* end() const { return &script + 1; }
  };
  // Has to be called before the next compile overwrites the files.
  Texts Outputs() const {
    return {ReadBytes(CompiledFile()), ReadBytes(PlanCopyFile()), ReadBytes(ScriptFile())};
  }

  // Gives nullopt when there is no regular file, so a missing plan can be compared before and
  // after like any other state.
  static std::optional<std::string> Bytes(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return ReadBytes(path);
  }
  void ExpectOutput(const fs::path& path, State state, const std::string& oldText,
                    const std::string& newText) {
    SCOPED_TRACE(path.string());
    if (state == State::Absent) {
      // A folder in the output's place counts as absent too, which the rows that block an output
      // with FolderAt rely on.
      EXPECT_FALSE(fs::is_regular_file(path));
    } else {
      // A missing file gives nullopt, which equals no text, so Old and New also demand that the
      // file exists.
      EXPECT_EQ(Bytes(path), state == State::Old ? oldText : newText);
    }
  }

  CompilePaths Paths() const { return PathsFor(kPlan, WorkingFolder()); }

  Texts old_, new_;
};

struct FailureRow {
  const char* name;
  // Spoils one input or output after SetUp has finished and just before the compile under test.
  std::function<void(FailureFixture&)> arrange;
  // A function and not a text, because the paths are known only once the fixture has its folders.
  std::function<std::string(const CompilePaths&)> failingFile;
  const char* failure;
  State compiled, planCopy;
  bool planUpdated;  // else the plan in the saved-flights folder is as it was
  State script;
};
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

const char* kOpen = "The file could not be opened for reading";
const char* kCreate = "The file could not be created";
const char* kPastEnd = "A line was read past the end of the file";

class FailureTableTest : public FailureFixture, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(FailureTableTest, ReportsTheFileAndLeavesWhatWasComplete) {
  const FailureRow& row = GetParam();
  row.arrange(*this);
  // Taken after arrange, since a row may have removed or rewritten the plan. What must survive the
  // compile is that state, not the one SetUp left.
  const std::optional<std::string> planBefore = Bytes(PlanFile());
  const std::string savedBefore = ReadBytes(SavedFlightFile());

  const FileError error = CompileFailure();
  const std::string file = row.failingFile(Paths());
  EXPECT_EQ(error.path(), file);
  EXPECT_EQ(error.failure(), row.failure);
  // The user reads the file as the system writes it, and why it failed.
  const std::string why = error.reason().empty() ? "" : "\n" + error.reason();
  EXPECT_EQ(error.message(), std::string(row.failure) + ":\n" + ShownPath(file) + why);
  // Only a read past the end has no reason of the system's.
  EXPECT_EQ(error.reason().empty(), row.failure == std::string(kPastEnd)) << error.reason();
  EXPECT_TRUE(log_.empty()) << "no success message";

  ExpectOutput(CompiledFile(), row.compiled, old_.compiled, new_.compiled);
  ExpectOutput(PlanCopyFile(), row.planCopy, old_.plan, new_.plan);
  // Both sides are optional: in the row without a plan, planBefore is nullopt and the file must
  // still be missing afterwards.
  EXPECT_EQ(Bytes(PlanFile()),
            row.planUpdated ? std::optional<std::string>(new_.plan) : planBefore);
  ExpectOutput(ScriptFile(), row.script, old_.script, new_.script);
  // The row that removes the saved flight has nothing left to compare.
  if (fs::exists(SavedFlightFile())) {
    EXPECT_EQ(ReadBytes(SavedFlightFile()), savedBefore);
  }
  // A failed compile must also clear away the temporary file of the output it was writing.
  EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
}

// One-letter names let each row read as columns: compiled flight, plan copy, plan updated or not,
// script. The later the failure, the further N reaches, and A marks earlier outputs taken away
// because a new flight already stands.
constexpr State A = State::Absent;
constexpr State O = State::Old;
constexpr State N = State::New;

// An output that must be a folder for the row: the earlier compile's file gives way to it.
void FolderAt(const fs::path& path) {
  // The file has to go first, because a folder cannot be created where a file of that name exists.
  // The folder then blocks the creation of the output.
  fs::remove(path);
  fs::create_directory(path);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FailureTableTest,
    ::testing::Values(
        // Stopped before the new flight is complete: the earlier compile's outputs stand.
        FailureRow{"SavedFlightMissing", [](FailureFixture& f) { fs::remove(f.SavedFlightFile()); },
                   [](const CompilePaths& p) { return p.savedFlight; }, kOpen, O, O, false, O},
        FailureRow{"CompiledFlightCannotBeCreated",
                   [](FailureFixture& f) { FolderAt(f.CompiledFile()); },
                   [](const CompilePaths& p) { return p.compiledFlight; }, kCreate, A, O, false, O},
        FailureRow{"SavedFlightEndsInATitleLine",
                   [](FailureFixture& f) {
                     // The added Title line is replaced and asks for a line after it, so an
                     // otherwise complete flight runs past its end.
                     f.WriteSavedFlight(ReadBytes(f.SavedFlightFile()) + "Title=Last\r\n");
                   },
                   [](const CompilePaths& p) { return p.savedFlight; }, kPastEnd, O, O, false, O},
        // Stopped after it: no earlier plan copy or script stays beside the new flight.
        FailureRow{"FlightPlanMissing", [](FailureFixture& f) { fs::remove(f.PlanFile()); },
                   [](const CompilePaths& p) { return p.flightPlan; }, kOpen, N, A, false, A},
        FailureRow{"PlanCopyCannotBeCreated", [](FailureFixture& f) { FolderAt(f.PlanCopyFile()); },
                   [](const CompilePaths& p) { return p.planCopy; }, kCreate, N, A, false, A},
        FailureRow{"PlanEndsInACruisingLine",
                   [](FailureFixture& f) {
                     // The same fault in the plan: the altitude line is the last one, with nothing
                     // after it. By then the new flight is in place, so the old copy and script
                     // must go.
                     f.WritePlan(Crlf({"[flightplan]", "type=IFR", "cruising_altitude=41000"}));
                   },
                   [](const CompilePaths& p) { return p.flightPlan; }, kPastEnd, N, A, false, A},
        FailureRow{"FlightPlanReadOnly",
                   [](FailureFixture& f) {
                     // The plan can still be read, so the plan copy becomes the new one; only the
                     // rewriting of the plan itself fails, and the script is never reached.
                     fs::permissions(f.PlanFile(), fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
                   },
                   [](const CompilePaths& p) { return p.flightPlan; }, kCreate, N, N, false, A},
        FailureRow{"ScriptHeadMissing",
                   [](FailureFixture& f) { fs::remove(f.Lib() / "Tevaris.abl"); },
                   [](const CompilePaths& p) { return p.scriptHead; }, kOpen, N, N, true, A},
        FailureRow{"NoLibFolder", [](FailureFixture& f) { fs::remove_all(f.Lib()); },
                   [](const CompilePaths& p) { return p.scriptHead; }, kOpen, N, N, true, A},
        FailureRow{"AdventureScriptCannotBeCreated",
                   [](FailureFixture& f) { FolderAt(f.ScriptFile()); },
                   [](const CompilePaths& p) { return p.adventureScript; }, kCreate, N, N, true, A},
        // The script is not left unfinished: it is not there at all.
        FailureRow{"ScriptTailMissing",
                   [](FailureFixture& f) { fs::remove(f.Lib() / "Tevaris2.abl"); },
                   [](const CompilePaths& p) { return p.scriptTail; }, kOpen, N, N, true, A}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Refusals ----

using RefusalTest = CompileFixture;

// With one folder for both roles the plan copy and the plan are the same file. This is allowed and
// must compile, since the compiled flight has another name than the saved flight.
TEST_F(RefusalTest, WorkingFolderIsTheSavedFlightsFolder) {
  WriteStandardFiles();
  // Entry by entry: MinGW's library refuses to copy a folder into one that exists.
  for (const auto& entry : fs::directory_iterator(saved_)) {
    fs::copy(entry.path(), work_ / entry.path().filename(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  UseSavedFolder(work_);
  const std::string savedFlight = ReadBytes(work_ / "Tevaris.FLT");
  ASSERT_EQ(Compile(), CompileResult::Compiled);
  // The plan copy is the plan itself: updated once, not lost.
  EXPECT_EQ(ReadBytes(PlanCopyFile()),
            Crlf({"[flightplan]", "type=IFR", "cruising_altitude=35000", "departure_id=EDDF",
                  "destination_id=LIRF"}));
  EXPECT_EQ(ReadBytes(work_ / "Tevaris.FLT"), savedFlight);
  EXPECT_TRUE(fs::is_regular_file(CompiledFile()));
  EXPECT_TRUE(fs::is_regular_file(ScriptFile()));
  EXPECT_EQ(TempFiles(root_), std::vector<std::string>{});
}

// The plan name "Tevaris" gives a compiled flight Tevaris.flt beside the saved Tevaris.FLT. The
// names differ only in case, which is one file on Windows, so the compile must refuse even where
// the file system keeps them apart.
TEST_F(RefusalTest, CompiledFlightWouldBeTheSavedFlight) {
  UseSavedFolder(work_);
  WriteBytes(work_ / "Tevaris.FLT",
             Crlf({"[Main]", "Title=x", "[GPS_Engine]", "FILENAME=Tevaris", "Aircraft=Tevaris RJ-85",
                   "End=1"}));
  WriteBytes(work_ / "Tevaris.pln", Crlf({"cruising_altitude=1000", "x"}));
  Set(Field::Text1, "Tevaris");
  const Tree before = Snapshot(root_);
  EXPECT_EQ(Compile(), CompileResult::Refused);
  const std::string compiled = ShownPath(work_.string() + "\\Tevaris.flt");
  const std::string savedFlight = ShownPath(work_.string() + "\\Tevaris.FLT");
  EXPECT_EQ(log_, std::vector<std::string>{"Cannot compile the Adventure: writing " + compiled +
                                           " would replace the saved flight " + savedFlight +
                                           ". Please save the flight plan under another name."});
  EXPECT_EQ(Snapshot(root_), before);
}

TEST_F(RefusalTest, AdventureScriptWouldBeTheScriptLibrary) {
  // The second name is in lower case although the library file is Tevaris2.abl, so the comparison
  // has to ignore case.
  for (const char* plan : {"Tevaris", "tevaris2"}) {
    SCOPED_TRACE(plan);
    WriteStandardFiles();
    WriteBytes(saved_ / (std::string(plan) + ".pln"), Crlf({"cruising_altitude=1000", "x"}));
    Set(Field::Text1, plan);
    const Tree before = Snapshot(root_);
    EXPECT_EQ(Compile(), CompileResult::Refused);
    const CompilePaths paths = PathsFor(plan, WorkingFolder());
    // The first letter tells the two names apart: "Tevaris" collides with the head of the script
    // library, "tevaris2" with its tail.
    const std::string library = plan[0] == 'T' ? paths.scriptHead : paths.scriptTail;
    EXPECT_EQ(log_, std::vector<std::string>{ReplacesInputMessage(
                        paths.adventureScript, "the script library file", library)});
    EXPECT_EQ(Snapshot(root_), before);
    log_.clear();
  }
}

TEST_F(RefusalTest, PlanNamesLeavingTheirFolderAreRefusedAndTheProgramGoesOn) {
  WriteStandardFiles();
  WriteBytes(root_ / "x.pln", Crlf({"cruising_altitude=1000", "x"}));
  // Covers steps to the parent folder with either slash, also hidden behind a folder name, drive
  // letters with and without a root, rooted paths and a network share.
  for (const char* plan : {"..\\x", "..", "a\\..\\..\\x", "a/../../x", "C:\\x", "C:x", "\\x", "/x",
                           "\\\\server\\share\\x"}) {
    SCOPED_TRACE(plan);
    Set(Field::Text1, plan);
    std::vector<FileOp> ops;
    SetFileFaultHook([&](FileOp op, const std::string&) {
      ops.push_back(op);
      return false;
    });
    const Tree before = Snapshot(root_);
    EXPECT_EQ(Compile(), CompileResult::Refused);
    EXPECT_EQ(log_, std::vector<std::string>{"Cannot compile the Adventure: the flight plan name \"" +
                                             std::string(plan) +
                                             "\" leads outside its folder. Please save the flight "
                                             "plan under a plain name."});
    // The name is refused before any file is opened, not after a failed attempt to open it.
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(Snapshot(root_), before);
    SetFileFaultHook(nullptr);
    log_.clear();
  }
  // A plain name must compile right after all the refusals, so none of them may leave anything
  // behind that blocks the next compile.
  Set(Field::Text1, kPlan);
  EXPECT_EQ(Compile(), CompileResult::Compiled);
}

// Both the plan name and the title are bad here. The fleet check comes first, so only its message
// appears and the plan name is not mentioned.
TEST_F(RefusalTest, GuardsComeBeforeTheRefusal) {
  WriteStandardFiles();
  Set(Field::Text1, "..\\x");
  Set(Field::Combo1, "Cessna");
  EXPECT_EQ(Compile(), CompileResult::NotFleet);
  EXPECT_EQ(log_, (std::vector<std::string>{std::string(NotFleetMessage), "<main window>"}));
}

}  // namespace
}  // namespace tevaris::testing
