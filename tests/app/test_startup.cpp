/*
 * Checks how start-up picks the first window from the settings file, how a chosen saved-flights
 * folder is stored, and how the aircraft title is read from a saved flight. Each fixture test
 * works on real files in its own temporary folder, which it passes to StartUp as the working
 * folder. The saved-flight folder, the file fault hook and the line length limit outlive a single
 * call, so tests set them to known values first and put the hook and limit back afterwards.
 * Failures are expected as FileError, and the stored folder must then keep its earlier value.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/StartUp.h"
#include "common/FileError.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "tests/support/OddFiles.h"

namespace tevaris {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF as given on every platform; text mode on Windows would turn "\n"
// into "\r\n" and spoil the line-end cases. An existing file is replaced, and the parent folder
// must already exist.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A working folder with the script library (in the letter case the program ships it) and,
// when given, a settings file.
class WorkingFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name of a table test contains a "/", as in
    // "FirstLineDecidesTheFirstWindow/none_with_CR_LF". Turned into "_", it stays a single folder
    // name.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    dir_ = fs::temp_directory_path() / ("tevaris_startup_" + name);
    // The folder has the same name in every run, so the remains of a run that was broken off must
    // go before the new files are written.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "lib");
    WriteBytes(dir_ / "lib" / "Tevaris.abl", "head\r\n");
    // A marker value: a test that still finds "untouched" after a failed start knows that no
    // folder was set.
    SetSavedFlightFolder("untouched");
  }
  void TearDown() override {
    // The hook is not part of the fixture and would otherwise stay set for the next test, for
    // instance after an exception ended this one early.
    SetFileFaultHook(nullptr);
    fs::remove_all(dir_);
  }
  void Settings(const std::string& bytes) { WriteBytes(dir_ / "tevaris.ini", bytes); }
  std::string SettingsBytes() const { return ReadBytes(dir_ / "tevaris.ini"); }
  std::string folder() const { return dir_.string(); }

  fs::path dir_;
};

struct SettingsCase {
  // Also becomes the test's name, so two rows must still differ once blanks and signs have turned
  // into "_".
  const char* what;
  std::string bytes;
  StartWindow first;
  std::string folder;  // SavedFlightFolder after start-up
};

class SettingsRead : public WorkingFolder, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsRead, FirstLineDecidesTheFirstWindow) {
  const SettingsCase& c = GetParam();
  Settings(c.bytes);
  // StartUp must run before the folder is checked, since it is what sets it.
  EXPECT_EQ(StartUp(folder()), c.first) << c.what;
  EXPECT_EQ(SavedFlightFolder(), c.folder) << c.what;
}

// The first line ends at a CR, or at the end of the file when there is none; a lone LF is part of
// the line. Setup opens when that line is exactly "none". In "none\nC:\\x\r\nlast\r\n" the line
// runs to the CR and is "none\nC:\\x", which differs from "none", so the splash window opens and
// the LF stays in the folder. Case and blanks count too: "None" and "none " are taken as folders.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRead,
    ::testing::Values(
        SettingsCase{"none with CR LF", "none\r\n", StartWindow::Setup, "none"},
        SettingsCase{"none, CR LF and more lines",
                     "none\r\nC:\\FS\\Flight Simulator Files\\\r\nmore\r\n", StartWindow::Setup,
                     "none"},
        SettingsCase{"none without a line end", "none", StartWindow::Setup, "none"},
        SettingsCase{"none with a lone CR", "none\rnext", StartWindow::Setup, "none"},
        SettingsCase{"none with a lone LF", "none\n", StartWindow::Splash, "none\n"},
        SettingsCase{"a lone LF stays up to the CR", "none\nC:\\x\r\nlast\r\n", StartWindow::Splash,
                     "none\nC:\\x"},
        SettingsCase{"a file without CR is one line", "none\nC:\\x\n", StartWindow::Splash,
                     "none\nC:\\x\n"},
        SettingsCase{"capital N", "None\r\n", StartWindow::Splash, "None"},
        SettingsCase{"capitals", "NONE\r\n", StartWindow::Splash, "NONE"},
        SettingsCase{"blank in front", " none\r\n", StartWindow::Splash, " none"},
        SettingsCase{"blank after", "none \r\n", StartWindow::Splash, "none "},
        SettingsCase{"only a line end is an empty folder", "\r\n", StartWindow::Splash, ""},
        SettingsCase{"a stored folder", "C:\\Users\\Me\\Flight Simulator Files\\\r\n",
                     StartWindow::Splash, "C:\\Users\\Me\\Flight Simulator Files\\"},
        SettingsCase{"a folder without \\ and without line end", "D:\\FS\\Flight Simulator Files",
                     StartWindow::Splash, "D:\\FS\\Flight Simulator Files"},
        SettingsCase{"bytes pass unchanged", "C:\\Z\xFCrich\\Flight Simulator Files\\\r\n",
                     StartWindow::Splash, "C:\\Z\xFCrich\\Flight Simulator Files\\"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
      // GoogleTest accepts letters, digits and underscores in these names, and they must be unique
      // within the suite. "none with CR LF" becomes "none_with_CR_LF".
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// The path is the stored folder followed directly by the file name. The separator therefore has to
// be in the settings line, which is why StoreSavedFlightFolder ends the folder with "\".
TEST_F(WorkingFolder, StoredFolderWithoutSeparatorIsJoinedVerbatim) {
  Settings("D:\\FS\\Flight Simulator Files\r\n");
  StartUp(folder());
  EXPECT_EQ(SavedFlightPath(), "D:\\FS\\Flight Simulator FilesTevaris.FLT");
}

// The steps build on each other: each one leaves the folder in the state the next one changes.
// FAIL returns from the test, so a start that wrongly succeeds also skips the later steps.
TEST_F(WorkingFolder, StartUpFailuresNameTheFile) {
  // Empty settings file: no first line.
  Settings("");
  try {
    StartUp(folder());
    FAIL() << "an empty settings file must stop the start-up";
  } catch (const FileError& e) {
    EXPECT_NE(e.message().find("tevaris.ini"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find("empty"), std::string::npos) << e.message();
  }

  // Missing settings file.
  fs::remove(dir_ / "tevaris.ini");
  try {
    StartUp(folder());
    FAIL() << "a missing settings file must stop the start-up";
  } catch (const FileError& e) {
    EXPECT_NE(e.message().find("tevaris.ini"), std::string::npos) << e.message();
  }

  // Missing script library: stops before the settings file is read.
  Settings("C:\\FS\\Flight Simulator Files\\\r\n");
  fs::remove(dir_ / "lib" / "Tevaris.abl");
  SetSavedFlightFolder("untouched");
  try {
    StartUp(folder());
    FAIL() << "a missing script library must stop the start-up";
  } catch (const FileError& e) {
    // The report gives the name in lower case, although the file had a capital T on disk.
    EXPECT_NE(e.message().find("tevaris.abl"), std::string::npos) << e.message();
  }
  // The settings file was valid here, so an unchanged folder shows that the script library is
  // checked before the settings are applied.
  EXPECT_EQ(SavedFlightFolder(), "untouched");

  // A missing lib folder must end in the same exception type as a missing file in it.
  fs::remove_all(dir_ / "lib");
  EXPECT_THROW(StartUp(folder()), FileError);
}

#ifndef _WIN32
// Opening a FIFO for reading normally waits until someone writes to it, and /dev/zero delivers
// bytes without end. Neither may be read like a file, so each start must end with a report within
// the time limit.
TEST_F(WorkingFolder, InputsThatAreNoFilesStopTheStartUpAtOnceWithTheReason) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_TRUE(oddfiles::MakeFifo(fifo));
  const struct {
    fs::path path;
    fs::path stands;  // linked at path
    const char* shown;  // the name in the report
    const char* failure;
    const char* reason;
  } rows[] = {
      {dir_ / "tevaris.ini", fifo, "tevaris.ini", "The settings file could not be opened",
       "Is a FIFO, not a file"},
      {dir_ / "tevaris.ini", "/dev/zero", "tevaris.ini", "The settings file could not be opened",
       "Is a device, not a file"},
      {dir_ / "lib" / "Tevaris.abl", fifo, "lib/tevaris.abl",
       "The script library could not be opened; the program must run from the folder that holds "
       "its lib folder",
       "Is a FIFO, not a file"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path.string() + " -> " + r.stands.string());
    // Both files are written anew for each row, because the row before removed one of them. The
    // file at the row's path is then deleted, as create_symlink fails on a name that exists.
    Settings("C:\\FS\\Flight Simulator Files\\\r\n");
    WriteBytes(dir_ / "lib" / "Tevaris.abl", "head\r\n");
    fs::remove(r.path);
    fs::create_symlink(r.stands, r.path);
    EXPECT_TRUE(oddfiles::EndsWithinASecond(fifo, [&] {
      try {
        StartUp(folder());
        ADD_FAILURE() << "the start-up went on";
      } catch (const FileError& e) {
        EXPECT_EQ(e.failure(), r.failure);
        EXPECT_EQ(e.reason(), r.reason);
        // The report has three parts: the failure and a colon, the full path on its own line, then
        // the reason. The path is joined with "/", as in folder() + "/lib/tevaris.abl".
        EXPECT_EQ(e.message(), std::string(r.failure) + ":\n" + folder() + "/" + r.shown + "\n" +
                                   r.reason);
      }
    })) << "the start-up waited";
    // The link must go before the next row: WriteBytes would follow it, and opening the FIFO for
    // writing would wait for a reader.
    fs::remove(r.path);
  }
  // The title scan of the main window takes such a saved flight for a missing one.
  fs::create_symlink(fifo, dir_ / "Tevaris.FLT");
  // Starts with a value, so that an empty result below proves the call ran to its end and assigned
  // it.
  std::optional<std::string> title = "untouched";
  EXPECT_TRUE(oddfiles::EndsWithinASecond(
      fifo, [&] { title = ReadAircraftTitle(JoinPath(folder(), "Tevaris.FLT")); }));
  EXPECT_FALSE(title.has_value());
}
#endif

TEST_F(WorkingFolder, SettingsLineTooLongToHoldStopsTheStartUp) {
  // Sets the limit back to 0 on every way out of the test, including the early return of FAIL.
  // Otherwise later tests would read their files under the small limit.
  struct LimitGuard {
    ~LimitGuard() { SetLineLengthLimit(0); }
  } guard;
  SetLineLengthLimit(1000);
  // 1001 characters are one more than the limit of 1000.
  Settings(std::string(1001, 'x'));  // no line end: the whole file is its first line
  try {
    StartUp(folder());
    FAIL() << "the start-up went on";
  } catch (const FileError& e) {
    EXPECT_EQ(e.failure(), "A line could not be read");
    EXPECT_NE(e.message().find("tevaris.ini"), std::string::npos) << e.message();
  }
  // The line was refused before any part of it could become the folder.
  EXPECT_EQ(SavedFlightFolder(), "untouched");
}

struct FolderCase {
  const char* path;
  bool accepted;
};

// "Flight Simulator Files" has 22 characters. The last 22 of the path must match it regardless of
// ASCII case, with at least one character in front, which needn't be a separator: "xFlight
// Simulator Files" passes with 23. A "\" at the end shifts the compared part to "light Simulator
// Files\" and fails. The byte C9 does not count as an E.
TEST(IsSavedFlightsFolder, LastTwentyTwoCharactersDecide) {
  const FolderCase cases[] = {
      {"C:\\", false},
      {"/", false},
      {"C:\\Flight Simulator Files", true},
      {"C:\\Users\\Me\\Documents\\Flight Simulator Files", true},
      {"C:\\FS\\flight simulator files", true},
      {"C:\\FS\\FLIGHT SIMULATOR FILES", true},
      {"C:\\FS\\My Flight Simulator Files", true},
      {"C:\\FS\\OldFlight Simulator Files", true},
      {"/home/me/Flight Simulator Files", true},
      {"C:\\Users\\Jos\xE9\\Documents\\Flight Simulator Files", true},
      {"C:\\FS\\FLIGHT SIMULATOR FIL\xC9S", false},
      {"xFlight Simulator Files", true},
      {"Flight Simulator Files", false},  // 22 characters: nothing in front
      {"C:\\Flight Simulator Files\\", false},
      {"C:\\Flight Simulator Files\\Saves", false},
      {"C:\\Flight Simulator File", false},
      {"C:\\Flight  Simulator Files", false},
      {"", false},
  };
  for (const FolderCase& c : cases) EXPECT_EQ(IsSavedFlightsFolder(c.path), c.accepted) << c.path;
}

// Storing adds a "\" and CR LF, keeps the letter case of the path, and drops all lines of the old
// file, not just its first.
TEST_F(WorkingFolder, SetPathReplacesTheFileWithOneLine) {
  const std::string before[] = {"none\r\n",
                                "none\r\nC:\\Old\\Flight Simulator Files\\\r\nthird\r\n",
                                "C:\\Old\\Flight Simulator Files\\\r\n", "none"};
  for (const std::string& old : before) {
    Settings(old);
    // Set back in each round, so the folder checked below must come from this call and not from
    // the previous one.
    SetSavedFlightFolder("none");
    ASSERT_TRUE(StoreSavedFlightFolder(folder(), "C:\\Games\\flight simulator files"));
    EXPECT_EQ(SettingsBytes(), "C:\\Games\\flight simulator files\\\r\n");
    EXPECT_EQ(SavedFlightFolder(), "C:\\Games\\flight simulator files\\");
  }
  // Next start goes straight on with the stored folder.
  EXPECT_EQ(StartUp(folder()), StartWindow::Splash);
  EXPECT_EQ(SavedFlightFolder(), "C:\\Games\\flight simulator files\\");

  // Created when there is none.
  fs::remove(dir_ / "tevaris.ini");
  ASSERT_TRUE(StoreSavedFlightFolder(folder(), "/home/me/Flight Simulator Files"));
  EXPECT_EQ(SettingsBytes(), "/home/me/Flight Simulator Files\\\r\n");
}

// A folder with the wrong name is an ordinary answer, reported by false; FileError is kept for a
// file that can't be written.
TEST_F(WorkingFolder, SetPathRefusesOtherFoldersAndChangesNothing) {
  Settings("none\r\n");
  SetSavedFlightFolder("none");
  for (const char* path : {"C:\\", "C:\\Flight Simulator Files\\Saves", "/"}) {
    EXPECT_FALSE(StoreSavedFlightFolder(folder(), path)) << path;
    EXPECT_EQ(SettingsBytes(), "none\r\n");
    EXPECT_EQ(SavedFlightFolder(), "none");
  }
}

// Fails the write at each of its stages in turn. After each, the settings file and the folder in
// memory must both still say "none", so that the running program and its next start agree, and no
// .tmp file may be left behind.
TEST_F(WorkingFolder, SetPathWriteFailureKeepsTheOldFile) {
  for (FileOp failing : {FileOp::Create, FileOp::Write, FileOp::Commit}) {
    Settings("none\r\n");
    SetSavedFlightFolder("none");
    // Returning true makes that operation fail. The name check limits the fault to the settings
    // file.
    SetFileFaultHook([failing](FileOp op, const std::string& path) {
      return op == failing && path.find("tevaris.ini") != std::string::npos;
    });
    EXPECT_THROW(StoreSavedFlightFolder(folder(), "C:\\Flight Simulator Files"), FileError);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(SettingsBytes(), "none\r\n");
    EXPECT_EQ(SavedFlightFolder(), "none");
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

struct TitleCase {
  const char* what;
  std::string flight;
  std::string title;
  // Empty when the title belongs to no fleet aircraft.
  std::optional<AircraftWindow> window;
};

// The key must be exactly "Aircraft=" at the start of a line, and the last such line wins, even
// with an empty value. The title is kept with its blanks and cut to 30 characters: "Tevaris RJ-85
// with a much longer name" becomes "Tevaris RJ-85 with a much long". The fleet match is exact, so
// one blank at the end or another letter case is enough to miss it.
TEST_F(WorkingFolder, AircraftTitleIsTheLastAircraftLine) {
  const TitleCase cases[] = {
      {"no aircraft line", "[Main]\r\nTitle=Test\r\n", "", std::nullopt},
      {"last line wins over a fleet title",
       "Aircraft=Tevaris Boeing 737-400\r\n[x]\r\nAircraft=Cessna Skyhawk\r\n", "Cessna Skyhawk",
       std::nullopt},
      {"last line wins for a fleet title",
       "Aircraft=Cessna Skyhawk\r\nAircraft=Tevaris Airbus A300-600\r\n", "Tevaris Airbus A300-600",
       AircraftWindow::A300},
      {"key in other case", "aircraft=Tevaris Boeing 737-400\r\n", "", std::nullopt},
      {"blank in front of the key", " Aircraft=Tevaris Boeing 737-400\r\n", "", std::nullopt},
      {"blank after the title", "Aircraft=Tevaris Boeing 737-400 \r\n", "Tevaris Boeing 737-400 ",
       std::nullopt},
      {"title in other case", "Aircraft=tevaris boeing 737-400\r\n", "tevaris boeing 737-400",
       std::nullopt},
      {"cut to 30 characters", "Aircraft=Tevaris RJ-85 with a much longer name\r\n",
       "Tevaris RJ-85 with a much long", std::nullopt},
      {"an empty value is replaced by a later one", "Aircraft=\r\nAircraft=Tevaris RJ-85\r\n",
       "Tevaris RJ-85", AircraftWindow::RJ85},
      {"an empty last value empties the title", "Aircraft=Tevaris RJ-85\r\nAircraft=\r\n", "",
       std::nullopt},
      {"last line without a line end", "[Main]\r\nAircraft=Tevaris CRJ 100", "Tevaris CRJ 100",
       AircraftWindow::CRJ},
  };
  for (const TitleCase& c : cases) {
    WriteBytes(dir_ / "Tevaris.FLT", c.flight);
    const std::optional<std::string> title = ReadAircraftTitle(JoinPath(folder(), "Tevaris.FLT"));
    // A flight that can be read has a title even without an aircraft line, namely an empty one. No
    // value means that the file couldn't be read, and the lines below would then dereference
    // nothing.
    ASSERT_TRUE(title.has_value()) << c.what;
    EXPECT_EQ(*title, c.title) << c.what;
    EXPECT_EQ(MatchFleetTitle(*title), c.window) << c.what;
  }
  // Runs each fleet title through a file, so an entry longer than the 30-character cut would show
  // up here as a missed match.
  for (const FleetTitle& entry : FleetTitles) {
    WriteBytes(dir_ / "Tevaris.FLT", "[Sim.0]\r\nAircraft=" + std::string(entry.title) + "\r\n");
    // Asked for in lower case though written as "Tevaris.FLT": the file must be found whatever its
    // letter case.
    const std::optional<std::string> title = ReadAircraftTitle(JoinPath(folder(), "tevaris.flt"));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(MatchFleetTitle(*title), entry.window) << entry.title;
  }
}

TEST_F(WorkingFolder, AircraftTitleOfAMissingFlightHasNoValue) {
  EXPECT_FALSE(ReadAircraftTitle(JoinPath(folder(), "Tevaris.FLT")).has_value());
  EXPECT_FALSE(ReadAircraftTitle(folder()).has_value());                  // a folder is no file
  EXPECT_FALSE(ReadAircraftTitle(folder() + "Tevaris.FLT").has_value());  // no separator
}

// An empty title gets a text of its own instead of a pair of empty quotes.
TEST(NoFleetAircraftMessage, NamesTheTitleOrItsAbsence) {
  const std::string named = NoFleetAircraftMessage("Cessna Skyhawk");
  EXPECT_NE(named.find("\"Cessna Skyhawk\""), std::string::npos) << named;
  EXPECT_NE(named.find("Tevaris Fleet"), std::string::npos) << named;
  const std::string none = NoFleetAircraftMessage("");
  EXPECT_NE(none.find("names no aircraft"), std::string::npos) << none;
}

}  // namespace
}  // namespace tevaris
