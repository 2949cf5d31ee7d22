/*
 * Runs the whole program through clicks, from its first window to the compiled files on disk, and
 * compares those files byte for byte with stored ones. Each test writes the settings before Start,
 * because the first settings line decides which window opens, then clicks its way to the aircraft
 * window and compiles. The second test runs the program twice, so that the folder chosen in the
 * first run is read back in the second. It builds its expected bytes from the same stored files as
 * the first test by exchanging the plan's name.
 */
#include <QLineEdit>
#include <QTest>
#include <cctype>
#include <filesystem>

#include "app/window/Form1.h"
#include "app/window/Form2.h"
#include "app/window/checkp.h"
#include "compiler/Compile.h"
#include "compiler/window/CompilerForm.h"
#include "tests/app/AppTestSupport.h"

namespace tevaris::test {
namespace {

namespace fs = std::filesystem;

// The whole program on the B737 sample, whose plan asks for 41000 ft, above the aircraft's limit.
TEST_F(AppTest, EndToEndCompileOfTheB737Sample) {
  Settings(StoredFolder("B737") + "\r\n");
  Start();
  ASSERT_EQ(VisibleWindows(), std::vector<std::string>{"Form1"});
  Click(Find(program->Splash(), "Label2"));
  Form2* main = program->ExistingMainWindow();
  ASSERT_NE(main, nullptr);
  Click(Find(*main, "Command3"));
  CompilerForm* b737 = program->ExistingCompilerWindow(AircraftWindow::B737);
  ASSERT_NE(b737, nullptr);
  ASSERT_EQ(VisibleWindows(), std::vector<std::string>{"B737"});
  SaveScreenshot(*b737, "end_to_end_B737");
  // Loading has left messages in the list; with them gone, the last entry checked below must come
  // from the compile. The check for an empty list comes first because back() on an empty vector is
  // undefined.
  messages.texts.clear();
  Click(Find(*b737, "Command2"));
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), std::string(CompiledMessage));

  const fs::path expected = fs::path(TEVARIS_TEST_DATA_DIR) / "app" / "B737";
  const std::string plan = "EDDF to LIRF";
  struct Output {
    fs::path written;
    fs::path expected;
  };
  // The plan appears twice: its copy in the working folder and the one in the saved-flights folder
  // must both equal the same expected file.
  const Output outputs[] = {
      {work / (plan + ".flt"), expected / (plan + ".flt")},
      {work / (plan + ".pln"), expected / (plan + ".pln")},
      {work / "lib" / (plan + ".abl"), expected / (plan + ".abl")},
      {SavedFlights("B737") / (plan + ".pln"), expected / (plan + ".pln")},
  };
  for (const Output& output : outputs) {
    ASSERT_TRUE(fs::exists(output.written)) << output.written;
    // With this variable set, to any value, the fresh output replaces the expected file before the
    // comparison, so that comparison then passes. The accented test reads the same .flt, .pln and
    // .abl files and follows the change.
    if (std::getenv("TEVARIS_WRITE_EXPECTED")) {
      fs::create_directories(expected);
      fs::copy_file(output.written, output.expected, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(ReadBytes(output.written), ReadBytes(output.expected)) << output.written;
  }
}

// Exchanges the first match and leaves later ones. A text without a match fails the test but comes
// back unchanged, so the caller goes on.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The B737 sample under a user folder "José", its plan named "Zürich to Milan", every name on disk
// in UTF-8: chosen in the setup window, loaded and compiled; the outputs get UTF-8 names as well.
TEST_F(AppTest, EndToEndWithAccentedNamesOnDisk) {
  const fs::path saved = work / OnDisk("Jos\u00e9") / "Documents" / "Flight Simulator Files";
  fs::create_directories(saved);
  fs::copy(SavedFlights("B737"), saved);
  // The same folder as saved, but as the program holds it: é is the single byte E9, and a "\"
  // closes it even after "/" separators.
  const std::string folder = work.string() + "/Jos\xE9/Documents/Flight Simulator Files\\";
  const std::string plan = "Z\xFCrich to Milan";
  const fs::path planOnDisk = OnDisk("Z\u00fcrich to Milan");
  fs::rename(saved / "EDDF to LIRF.pln", saved / OnDisk("Z\u00fcrich to Milan.pln"));
  // The saved flight names the plan with its folder, in capitals.
  std::string upperFolder = folder;
  for (char& c : upperFolder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The loop is expected to leave byte E9 as it is, so É (C9) is put in by hand. If a locale did
  // change E9, Replaced would find no match and fail the test.
  upperFolder = Replaced(upperFolder, "JOS\xE9", "JOS\xC9");
  // Only the folder is in capitals; the plan keeps its own letters and has no .pln ending. The "\"
  // at the end of the folder separates the two.
  const std::string filename = "FILENAME=" + upperFolder + plan;
  WriteBytes(saved / "Tevaris.FLT",
             Replaced(ReadBytes(saved / "Tevaris.FLT"), "FILENAME=EDDF to LIRF", filename));

  Settings("none\r\n");
  Start();
  checkp* setup = program->ExistingSetupWindow();
  ASSERT_NE(setup, nullptr);
  OpenByClicks(setup->Dir1(), saved);
  Click(Find(*setup, "Command1"));
  ASSERT_EQ(SettingsBytes(), folder + "\r\n");
  // Ends the first run, so the second can know the folder only through the settings file.
  program.reset();

  Start();  // the next run, from the stored folder
  ASSERT_EQ(VisibleWindows(), std::vector<std::string>{"Form1"});
  Click(Find(program->Splash(), "Label2"));
  Click(Find(*program->ExistingMainWindow(), "Command3"));
  CompilerForm* b737 = program->ExistingCompilerWindow(AircraftWindow::B737);
  ASSERT_NE(b737, nullptr);
  // The full list is compared, so an extra message or another order fails too. The plan's 41000 ft
  // exceeds the 39000 ft limit, and that message precedes the loaded one.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Max Altitude 39000 feet.",
                                                      "Flight Plan " + plan + " Loaded"}));
  EXPECT_EQ(Find<QLineEdit>(*b737, "Text1")->text(), QString::fromUtf8("Z\u00fcrich to Milan"));
  messages.texts.clear();
  Click(Find(*b737, "Command2"));
  EXPECT_EQ(messages.texts, std::vector<std::string>{std::string(CompiledMessage)});

  const fs::path expected = fs::path(TEVARIS_TEST_DATA_DIR) / "app" / "B737";
  // The plan's name stands in three entries of the flight; FILENAME alone also takes the folder in
  // capitals. The plan and script are compared without any exchange.
  std::string flight = ReadBytes(expected / "EDDF to LIRF.flt");
  flight = Replaced(flight, "ABLSCRIPT=LIB\\EDDF to LIRF", "ABLSCRIPT=LIB\\" + plan);
  flight = Replaced(flight, "Title=EDDF to LIRF", "Title=" + plan);
  flight = Replaced(flight, "FILENAME=EDDF to LIRF", filename);
  const std::string planText = ReadBytes(expected / "EDDF to LIRF.pln");
  const struct {
    fs::path written;
    std::string bytes;
  } outputs[] = {
      {work / (planOnDisk.string() + ".flt"), flight},
      {work / (planOnDisk.string() + ".pln"), planText},
      {work / "lib" / (planOnDisk.string() + ".abl"), ReadBytes(expected / "EDDF to LIRF.abl")},
      {saved / (planOnDisk.string() + ".pln"), planText},
  };
  for (const auto& output : outputs) {
    ASSERT_TRUE(fs::exists(output.written)) << output.written;
    EXPECT_EQ(ReadBytes(output.written), output.bytes) << output.written;
  }
  // No output under a name in the code page's bytes.
  for (const fs::path& dir : {work, work / "lib", saved}) {
    // A UTF-8 name has the bytes C3 BC for ü, where plan has FC, so a match means a name was
    // written unconverted.
    for (const auto& entry : fs::directory_iterator(dir)) {
      EXPECT_EQ(entry.path().filename().string().find(plan), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
}  // namespace tevaris::test
