#include <QTest>
#include <filesystem>

#include "app/window/Form1.h"
#include "app/window/Form2.h"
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
  const Output outputs[] = {
      {work / (plan + ".flt"), expected / (plan + ".flt")},
      {work / (plan + ".pln"), expected / (plan + ".pln")},
      {work / "lib" / (plan + ".abl"), expected / (plan + ".abl")},
      {SavedFlights("B737") / (plan + ".pln"), expected / (plan + ".pln")},
  };
  for (const Output& output : outputs) {
    ASSERT_TRUE(fs::exists(output.written)) << output.written;
    if (std::getenv("TEVARIS_WRITE_EXPECTED")) {
      fs::create_directories(expected);
      fs::copy_file(output.written, output.expected, fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(ReadBytes(output.written), ReadBytes(output.expected)) << output.written;
  }
}

}  // namespace
}  // namespace tevaris::test
