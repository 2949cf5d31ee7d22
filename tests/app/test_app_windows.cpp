/*
 * Takes the setup, splash and main windows through clicks, key presses and closes, then checks
 * which windows are visible, which messages were recorded and what tevaris.ini holds. The settings
 * are written before each start because their first line picks the first window: none leads to
 * checkp, a stored folder to Form1. A click on the splash opens Form2, whose buttons load a flight
 * into a compiler window, ask for a compile or exit. The program's end comes back as ProgramEnded,
 * thrown out of the call that caused it.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/StartUp.h"
#include "app/window/FolderList.h"
#include "app/window/Form1.h"
#include "app/window/Form2.h"
#include "app/window/checkp.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/Compile.h"
#include "compiler/window/CompilerForm.h"
#include "compiler/window/UiServices.h"
#include "compiler/window/WindowLook.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ButtonKeys.h"

namespace tevaris::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

using testsupport::kEnterKeys;
using testsupport::PressKey;

// A key sent to a control given the focus, as the keyboard does.
void PressOnFocus(QWidget& window, const char* control, const PressKey& k) {
  // Focus reaches a widget only in the active window, so activation is awaited first. A failed
  // ASSERT leaves just this helper, not the test that called it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* target = window.findChild<QWidget*>(QString::fromLatin1(control));
  ASSERT_NE(target, nullptr) << control;
  target->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), target) << control;
  QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
}

class StartUpWindows : public AppTest {};

TEST_F(StartUpWindows, StoredFolderShowsOnlyTheSplash) {
  Settings(StoredFolder("B737") + "\r\n");
  Start();
  EXPECT_EQ(VisibleWindows(), Names{"Form1"});
  // The setup window may be missing or merely hidden; both pass.
  EXPECT_EQ(program->ExistingSetupWindow() && program->ExistingSetupWindow()->isVisible(), false);
  EXPECT_EQ(SavedFlightFolder(), StoredFolder("B737"));
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(StartUpWindows, NoneShowsTheSetupWindowAtTheRoot) {
  // Only the first line decides; the folder on the second has no effect.
  Settings("none\r\nC:\\ignored\r\n");
  Start();
  EXPECT_EQ(VisibleWindows(), Names{"checkp"});
  checkp& setup = *program->ExistingSetupWindow();
  EXPECT_EQ(setup.windowTitle(), QStringLiteral("Adventure Compiler Setup"));
  EXPECT_EQ(setup.size(), QSize(460, 308));
  auto* dir1 = Find<FolderList>(setup, "Dir1");
  ASSERT_NE(dir1, nullptr);
  EXPECT_EQ(dir1->openFolder(), FolderList::StartFolder());
  EXPECT_EQ(Find<QLabel>(setup, "Label23")->text(), QStringLiteral("Set Your Saved Flight Path"));
  EXPECT_EQ(Find<QPushButton>(setup, "Command1")->text(), QStringLiteral("Set Path"));
  // Dir1 first in the tab order, Set Path next.
  QWidget* next = dir1->nextInFocusChain();
  while (next != dir1 && next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
  EXPECT_EQ(next, Find<QPushButton>(setup, "Command1"));
}

// Each case breaks one start-up file and expects a single message naming it, no window and a
// non-zero exit code. The ordinary closes tested further down end with 0.
TEST_F(StartUpWindows, FailuresAreReportedBeforeAnyWindowAndEndTheProgram) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* named;
  };
  const Case cases[] = {
      {"no script library", [&] { fs::remove(work / "lib" / "Tevaris.abl"); }, "tevaris.abl"},
      {"no settings file", [&] { fs::remove(work / "tevaris.ini"); }, "tevaris.ini"},
      {"empty settings file", [&] { Settings(""); }, "tevaris.ini"},
  };
  for (const Case& c : cases) {
    // An earlier case may have removed the library or spoilt the settings, so both are restored
    // before the next fault is arranged.
    fs::copy_file(fs::path(TEVARIS_SOURCE_DIR) / "lib" / "Tevaris.abl",
                  work / "lib" / "Tevaris.abl", fs::copy_options::overwrite_existing);
    Settings(StoredFolder("B737") + "\r\n");
    c.arrange();
    messages.texts.clear();
    program = std::make_unique<Program>();
    try {
      // Only Start is inside the try, so an end during construction would fail the test instead of
      // passing as the expected one.
      program->Start();
      ADD_FAILURE() << c.what << ": the program went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_NE(ended.exitCode, 0) << c.what;
    }
    EXPECT_EQ(VisibleWindows(), Names{}) << c.what;
    ASSERT_EQ(messages.texts.size(), 1u) << c.what;
    EXPECT_NE(messages.texts[0].find(c.named), std::string::npos)
        << c.what << ": " << messages.texts[0];
    // Dropped here so that the next case's program is not built beside this one.
    program.reset();
  }
}

// Starts on none, so the setup window is already open when a test begins. The three pointers
// belong to that window and are valid only until the program is replaced or reset.
class SetupWindow : public AppTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it makes the working folder that Settings writes into.
    AppTest::SetUp();
    Settings("none\r\n");
    Start();
    setup = program->ExistingSetupWindow();
    dir1 = Find<FolderList>(*setup, "Dir1");
    setPath = Find<QPushButton>(*setup, "Command1");
  }
  checkp* setup = nullptr;
  FolderList* dir1 = nullptr;
  QPushButton* setPath = nullptr;
};

// A refusal shows one message, leaves the settings file as it was and keeps the setup window open
// for another try.
TEST_F(SetupWindow, SetPathAtTheStartFolderIsRefused) {
  Click(setPath);
  EXPECT_EQ(messages.texts, Names{"Incorrect Path"});
  EXPECT_EQ(SettingsBytes(), "none\r\n");
  EXPECT_EQ(VisibleWindows(), Names{"checkp"});
}

// A single click moves the list's current item but not its open folder. Set Path goes by the open
// folder, here still the parent, so it refuses although the right entry is highlighted.
TEST_F(SetupWindow, HighlightedFolderIsNotTheOpenFolder) {
  OpenByClicks(*dir1, SavedFlights("B737").parent_path());
  EXPECT_EQ(dir1->openFolder().toStdString(), SavedFlights("B737").parent_path().string());

  Highlight(*dir1, ItemShowing(*dir1, QStringLiteral("Flight Simulator Files")));
  EXPECT_EQ(dir1->currentItem()->text().trimmed(), QStringLiteral("Flight Simulator Files"));
  Click(setPath);
  EXPECT_EQ(messages.texts, Names{"Incorrect Path"});
  EXPECT_EQ(SettingsBytes(), "none\r\n");
  EXPECT_EQ(SavedFlightFolder(), "none");
  EXPECT_EQ(VisibleWindows(), Names{"checkp"});
}

TEST_F(SetupWindow, SetPathOnTheOpenedFolderStoresItAndShowsTheSplash) {
  // The second line is there to show that storing a folder replaces the whole file; only the new
  // line is left afterwards.
  Settings("none\r\nsecond line\r\n");
  OpenByClicks(*dir1, SavedFlights("A320"));
  const std::string opened = SavedFlights("A320").string();
  ASSERT_EQ(dir1->openFolder().toStdString(), opened);

  Click(setPath);
  EXPECT_TRUE(messages.texts.empty());
  // The stored line is the open folder, a backslash and a line end, the same form that
  // StoredFolder builds for the other tests.
  EXPECT_EQ(SettingsBytes(), opened + "\\\r\n");
  EXPECT_EQ(SavedFlightFolder(), opened + "\\");
  EXPECT_EQ(VisibleWindows(), Names{"Form1"});

  // The stored folder reaches the saved flight.
  EXPECT_TRUE(FileExists(SavedFlightPath()));
}

// The last folder of the path has to be the saved-flights folder itself; having one further up is
// not enough.
TEST_F(SetupWindow, FolderBelowASavedFlightsFolderIsRefused) {
  fs::create_directories(SavedFlights("CRJ") / "Saves");
  OpenByClicks(*dir1, SavedFlights("CRJ") / "Saves");
  Click(setPath);
  EXPECT_EQ(messages.texts, Names{"Incorrect Path"});

  // The open folder's chain leads back up: open the parent entry.
  Open(*dir1, ItemShowing(*dir1, QStringLiteral("Flight Simulator Files")));
  EXPECT_EQ(dir1->openFolder().toStdString(), SavedFlights("CRJ").string());
  // Enter opens the highlighted folder too.
  Highlight(*dir1, ItemShowing(*dir1, QStringLiteral("Saves")));
  QTest::keyClick(dir1, Qt::Key_Return);
  EXPECT_EQ(dir1->openFolder().toStdString(), (SavedFlights("CRJ") / "Saves").string());
}

// The folder's name is matched without regard to case but stored as it is on disk. The folder is
// empty, so acceptance does not depend on a saved flight being there.
TEST_F(SetupWindow, LowerCaseFolderIsStoredInItsOwnCase) {
  const fs::path lower = work / "games" / "flight simulator files";
  fs::create_directories(lower);
  OpenByClicks(*dir1, lower);
  Click(setPath);
  EXPECT_EQ(SettingsBytes(), lower.string() + "\\\r\n");
  EXPECT_EQ(VisibleWindows(), Names{"Form1"});
}

TEST_F(SetupWindow, AccentedFolderIsListedByItsNameAndStoredInTheCodePage) {
  const fs::path parent = work / OnDisk("Jos\u00e9") / "Documents";
  fs::create_directories(parent / "Flight Simulator Files");
  // Without the recursive option only the files directly in the sample folder are copied, into the
  // folder made above.
  fs::copy(SavedFlights("B737"), parent / "Flight Simulator Files");
  OpenByClicks(*dir1, parent);
  EXPECT_NE(ItemShowing(*dir1, QString::fromUtf8("Jos\u00e9")), nullptr);
  Open(*dir1, ItemShowing(*dir1, QStringLiteral("Flight Simulator Files")));
  Click(setPath);
  EXPECT_TRUE(messages.texts.empty());
  // In the settings the accented letter is the single byte E9, where UTF-8 would take the two
  // bytes C3 A9. The list shows the name as Unicode, so the conversion happens on the way to the
  // file.
  const std::string stored = work.string() + "/Jos\xE9/Documents/Flight Simulator Files\\";
  EXPECT_EQ(SettingsBytes(), stored + "\r\n");
  EXPECT_EQ(SavedFlightFolder(), stored);
  EXPECT_EQ(VisibleWindows(), Names{"Form1"});
  // The code page form has to lead back to the folder on disk, or the saved flight would not be
  // found.
  EXPECT_TRUE(FileExists(SavedFlightPath()));
}

// Greek letters have no place in the code page. The first folder has the right name and gets the
// message about storing; the second has the wrong name too and gets the incorrect path message, so
// the name is judged first. Neither changes the settings or the folder in use.
TEST_F(SetupWindow, FolderWithCharactersTheCodePageLacksIsNotStored) {
  struct Case {
    fs::path folder;
    const char* message;
  };
  const Case cases[] = {
      {work / OnDisk("\u039a\u03ce\u03c3\u03c4\u03b1\u03c2") / "Flight Simulator Files",
       UnstorablePathMessage.data()},
      {work / OnDisk("\u039a\u03ce\u03c3\u03c4\u03b1\u03c2"), IncorrectPathMessage.data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string());
    fs::create_directories(c.folder);
    // OpenByClicks starts from the root, so the list is taken back there after the previous case.
    dir1->setOpenFolder(FolderList::StartFolder());
    OpenByClicks(*dir1, c.folder);
    messages.texts.clear();
    Click(setPath);
    EXPECT_EQ(messages.texts, Names{c.message});
    EXPECT_EQ(SettingsBytes(), "none\r\n");
    EXPECT_EQ(SavedFlightFolder(), "none");
    EXPECT_EQ(VisibleWindows(), Names{"checkp"});
  }
}

TEST_F(SetupWindow, UnwritableSettingsFileEndsTheProgram) {
  OpenByClicks(*dir1, SavedFlights("B737"));
  // Only creating the settings file fails; other operations and files work as usual. TearDown
  // removes the hook.
  SetFileFaultHook([](FileOp op, const std::string& path) {
    return op == FileOp::Create && path.find("tevaris.ini") != std::string::npos;
  });
  try {
    Click(setPath);
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_NE(ended.exitCode, 0);
  }
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("tevaris.ini"), std::string::npos) << messages.texts[0];
  // The create failed before anything was written, so the old line is still there.
  EXPECT_EQ(SettingsBytes(), "none\r\n");
}

// For tests that begin with a stored folder. StartOn replaces the running program, so references
// to windows of an earlier start must not be used after it.
class SplashAndMain : public AppTest {
 protected:
  void StartOn(std::string_view aircraft) {
    Settings(StoredFolder(aircraft) + "\r\n");
    Start();
  }
  // Needs a started program whose splash can take the click. The main window is dereferenced
  // unchecked, so a click that failed to open it would crash here and not fail neatly.
  Form2& OpenMain() {
    Click(Find(program->Splash(), "Picture2"));
    return *program->ExistingMainWindow();
  }
  // Added at the very end of the file, so an Aircraft line given here comes after the sample's
  // own. Call it before the flight is loaded.
  void AppendToSavedFlight(std::string_view aircraft, const std::string& lines) {
    const fs::path flight = SavedFlights(aircraft) / "Tevaris.FLT";
    WriteBytes(flight, ReadBytes(flight) + lines);
  }
};

TEST_F(SplashAndMain, EachOfTheThreeSplashClicksOpensTheMainWindow) {
  for (const char* control : {"Label2", "Picture2", "Picture4"}) {
    // Opening the main window hides the splash, so each control gets a fresh program.
    StartOn("B737");
    Form1& splash = program->Splash();
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Tevaris"));
    EXPECT_EQ(splash.size(), QSize(503, 309));
    // The background does nothing.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_EQ(VisibleWindows(), Names{"Form1"}) << control;

    Click(Find(splash, control));
    EXPECT_EQ(VisibleWindows(), Names{"Form2"}) << control;
    ASSERT_NE(program->ExistingMainWindow(), nullptr);
    EXPECT_EQ(program->ExistingMainWindow()->windowTitle(),
              QStringLiteral("Tevarisr - Main Interface"));
    EXPECT_EQ(program->ExistingMainWindow()->size(), QSize(792, 573));
  }
  EXPECT_TRUE(messages.texts.empty());
}

// The button gives the same answer before any load and after a successful compile; what a compiler
// window has done does not count here.
TEST_F(SplashAndMain, CompileAdventureAlwaysAsksForTheFlightPlanFirst) {
  StartOn("A320");
  Form2& main = OpenMain();
  Click(Find(main, "Command4"));
  EXPECT_EQ(messages.texts, Names{std::string(LoadPlanFirstMessage)});

  // Also after a flight was loaded and compiled in a compiler window.
  Click(Find(main, "Command3"));
  CompilerForm* a320 = program->ExistingCompilerWindow(AircraftWindow::A320);
  ASSERT_NE(a320, nullptr);
  Click(Find(*a320, "Command2"));
  // Loading has already recorded messages of its own, so only the last one is compared.
  EXPECT_EQ(messages.texts.back(), std::string(CompiledMessage));
  messages.texts.clear();
  // Loading hid the main window; it is shown again so that its button can be clicked.
  main.show();
  Click(Find(main, "Command4"));
  EXPECT_EQ(messages.texts, Names{std::string(LoadPlanFirstMessage)});
}

// A title's window name serves three times: as the sample folder to start on, as the object name
// of the window expected, and as the label in failures.
TEST_F(SplashAndMain, LoadFlightPlanOpensTheWindowOfEachFleetTitle) {
  for (const FleetTitle& entry : FleetTitles) {
    const std::string name(entry.windowName);
    StartOn(name);
    Form2& main = OpenMain();
    messages.texts.clear();
    // The load's messages show while the main window is still the one on the screen.
    std::vector<Names> visibleAtMessage;
    // The callback refers to a list local to this turn of the loop, so it is taken off right after
    // the click.
    messages.onShow = [&] { visibleAtMessage.push_back(VisibleWindows()); };
    Click(Find(main, "Command3"));
    messages.onShow = nullptr;
    for (const Names& visible : visibleAtMessage) EXPECT_EQ(visible, Names{"Form2"}) << name;
    CompilerForm* form = program->ExistingCompilerWindow(entry.window);
    ASSERT_NE(form, nullptr) << name;
    EXPECT_EQ(VisibleWindows(), Names{name}) << name;
    EXPECT_EQ(form->Info().Text(Field::Combo1), entry.title);
    ASSERT_FALSE(messages.texts.empty()) << name;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(messages.texts.back().rfind("Flight Plan ", 0), 0u) << messages.texts.back();
  }
}

TEST_F(SplashAndMain, TheLastAircraftLineDecides) {
  // The added line stands under another section and still wins over the earlier one, so the
  // section plays no part. The RJ85 window opens and no B737 window is made.
  AppendToSavedFlight("B737", "[Extra]\r\nAircraft=Tevaris RJ-85\r\n");
  StartOn("B737");
  Click(Find(OpenMain(), "Command3"));
  EXPECT_EQ(program->ExistingCompilerWindow(AircraftWindow::B737), nullptr);
  ASSERT_NE(program->ExistingCompilerWindow(AircraftWindow::RJ85), nullptr);
  EXPECT_EQ(VisibleWindows(), Names{"RJ85"});
}

TEST_F(SplashAndMain, AnUnknownAircraftLeavesTheMainWindowAndSaysWhy) {
  // The name ends in a space, and the message expected below has it too: the text after the equals
  // sign is reported untrimmed.
  AppendToSavedFlight("CRJ", "Aircraft=Tevaris CRJ 100 \r\n");
  StartOn("CRJ");
  Form2& main = OpenMain();
  Click(Find(main, "Command3"));
  EXPECT_EQ(VisibleWindows(), Names{"Form2"});
  EXPECT_EQ(program->ExistingCompilerWindow(AircraftWindow::CRJ), nullptr);
  EXPECT_EQ(messages.texts, Names{NoFleetAircraftMessage("Tevaris CRJ 100 ")});
}

// A failed load leaves nothing behind that blocks the next one. Once the file is back, the same
// button of the same main window loads it.
TEST_F(SplashAndMain, AMissingSavedFlightLeavesTheMainWindowUntilItIsThere) {
  StartOn("A300");
  const fs::path flight = SavedFlights("A300") / "Tevaris.FLT";
  const std::string saved = ReadBytes(flight);
  fs::remove(flight);
  Form2& main = OpenMain();
  Click(Find(main, "Command3"));
  EXPECT_EQ(messages.texts, Names{std::string(MissingSavedFlightMessage)});
  EXPECT_EQ(VisibleWindows(), Names{"Form2"});

  // Pressed again, the saved flight is opened afresh.
  WriteBytes(flight, saved);
  Click(Find(main, "Command3"));
  EXPECT_EQ(VisibleWindows(), Names{"A300"});
}

// An edited title that is no fleet aircraft makes the compile refuse and return to the main
// window. The compiler window is only hidden: the next press shows the same object without loading
// again, so the edit is still in it.
TEST_F(SplashAndMain, ARefusedCompileReturnsAndTheSameWindowShowsAgainUnloaded) {
  StartOn("B747");
  Form2& main = OpenMain();
  Click(Find(main, "Command3"));
  CompilerForm* b747 = program->ExistingCompilerWindow(AircraftWindow::B747);
  ASSERT_NE(b747, nullptr);
  b747->Info().Write(Field::Combo1, "Cessna Skyhawk");
  messages.texts.clear();
  Click(Find(*b747, "Command2"));
  EXPECT_EQ(messages.texts, Names{std::string(NotFleetMessage)});
  EXPECT_EQ(VisibleWindows(), Names{"Form2"});

  messages.texts.clear();
  Click(Find(main, "Command3"));
  EXPECT_EQ(program->ExistingCompilerWindow(AircraftWindow::B747), b747);
  EXPECT_EQ(VisibleWindows(), Names{"B747"});
  // The text after the check is built only on failure, when the list has an entry, so front is not
  // called on an empty list.
  EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();  // no new load
  EXPECT_EQ(b747->Info().Text(Field::Combo1), "Cessna Skyhawk");
}

TEST_F(SplashAndMain, EnterPressesTheFocusedButtonOfTheMainWindow) {
  for (const PressKey& k : kEnterKeys) {
    // Each press leaves another window showing, so every button starts from a fresh program.
    StartOn("B737");
    PressOnFocus(OpenMain(), "Command4", k);
    EXPECT_EQ(messages.texts, Names{std::string(LoadPlanFirstMessage)}) << k.name;

    StartOn("B737");
    PressOnFocus(OpenMain(), "Command3", k);
    EXPECT_EQ(VisibleWindows(), Names{"B737"}) << k.name;

    StartOn("B737");
    try {
      PressOnFocus(OpenMain(), "Command5", k);
      ADD_FAILURE() << k.name << " on Exit went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, 0);
    }
    // The recorded messages belong to the test, not to the program, so a restart does not empty
    // them. The first check of the next turn compares the whole list.
    messages.texts.clear();
  }
}

TEST_F(SplashAndMain, ExitAndTitleBarClosesEndTheProgram) {
  StartOn("B737");
  Form1& splash = program->Splash();
  try {
    splash.close();
    ADD_FAILURE() << "closing the splash went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  // The exception stopped the program's end, so the splash is still there and can open the main
  // window. In the same way the main window outlives its own close and can then be used to press
  // Exit.
  Form2& main = OpenMain();
  try {
    main.close();
    ADD_FAILURE() << "closing the main window went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  try {
    Click(Find(main, "Command5"));
    ADD_FAILURE() << "Exit went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_TRUE(messages.texts.empty());
}

// Return in the list must not reach Set Path as a default button would. The folder then open is
// one that Set Path refuses, so the message in the second half shows that the button really was
// pressed.
TEST_F(SetupWindow, EnterPressesSetPathOnlyWhenItHasTheFocus) {
  for (const PressKey& k : kEnterKeys) {
    messages.texts.clear();
    // In the folder list Enter opens the highlighted folder and presses nothing.
    Highlight(*dir1, dir1->item(0));
    PressOnFocus(*setup, "Dir1", k);
    EXPECT_TRUE(messages.texts.empty()) << k.name;
    PressOnFocus(*setup, "Command1", k);
    EXPECT_EQ(messages.texts, Names{"Incorrect Path"}) << k.name;
  }
}

TEST_F(SetupWindow, ClosingFromTheTitleBarEndsTheProgramAndWritesNothing) {
  try {
    setup->close();
    ADD_FAILURE() << "closing the setup window went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  // Closing counts as a normal end, and the next start would ask for the folder again.
  EXPECT_EQ(SettingsBytes(), "none\r\n");
}

using SplashDeathTest = SplashAndMain;

// gtest runs suites whose names end in DeathTest before the others, which is why the fixture has
// this second name.
TEST_F(SplashDeathTest, DestroyingTheSplashEndsTheProgram) {
  // In this style the child process runs the test again from its start instead of carrying on from
  // a fork, which matters where a GUI library may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartOn("B737");
  // The hook is taken off in the child only, so the program really exits there. Left on, it would
  // throw out of a destructor, which terminates the process. The parent keeps its splash.
  EXPECT_EXIT(
      {
        SetProgramEndHook(nullptr);
        delete &program->Splash();
      },
      ::testing::ExitedWithCode(0), "");
}

// Each window as it shows, saved for review beside the design: its pictures, colours and texts
// are in the grabbed picture, at the display scale of the run.
TEST_F(SplashAndMain, Screenshots) {
  // A mean channel difference: resampled at a display scale a picture stays within it, and
  // another picture or none is far off.
  constexpr double kSamePicture = 20;
  // Adds up the differences of the three channels, leaving room for smoothed text edges. Against
  // pure blue, (20, 20, 215) differs by 80 and counts; (40, 40, 240) differs by 95 and does not.
  auto near = [](QColor wanted) {
    return [wanted](QColor c) {
      return std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                 std::abs(c.blue() - wanted.blue()) < 90;
    };
  };
  // For flat areas, where no smoothing changes the colour.
  auto exactly = [](QColor wanted) { return [wanted](QColor c) { return c.rgb() == wanted.rgb(); }; };

  Settings("none\r\n");
  Start();
  checkp& setup = *program->ExistingSetupWindow();
  const QImage atRoot = SaveScreenshot(setup, "checkp");
  const QRect heading = PlaceIn(setup, *Find(setup, "Label23"));
  // PixelsLike counts device pixels, so the area grows with the square of the scale: 200 by 20 at
  // 1.5 is 9000 pixels, and more than 3000 of them have to be the grey background.
  const int headingPixels = qRound(heading.width() * heading.height() * atRoot.devicePixelRatio() *
                                   atRoot.devicePixelRatio());
  EXPECT_GT(PixelsLike(atRoot, heading, exactly(QColor(0xC0, 0xC0, 0xC0))), headingPixels / 3);
  EXPECT_GT(PixelsLike(atRoot, heading, near(QColor(0x00, 0x00, 0xFF))), 100);
  // Set Path shows its caption in the button's text colour.
  const auto* setPath = Find<QPushButton>(setup, "Command1");
  // The colour comes from the button's own palette, so the check holds under any style.
  EXPECT_GT(PixelsLike(atRoot, PlaceIn(setup, *Find(setup, "Command1")),
                       near(setPath->palette().color(QPalette::ButtonText))),
            20);
  auto* dir1 = Find<FolderList>(setup, "Dir1");
  OpenByClicks(*dir1, SavedFlights("B737"));
  const QImage opened = SaveScreenshot(setup, "checkp_opened");
  // The list shows the chain of the opened folder, not the root's.
  const qreal setupScale = opened.devicePixelRatio();
  const QRect list = PlaceIn(setup, *dir1);
  const QRect listPixels(list.topLeft() * setupScale, list.size() * setupScale);
  // Both grabs are cut at the same place, so a difference can come only from what the list shows.
  EXPECT_NE(opened.copy(listPixels), atRoot.copy(listPixels));

  // The setup window's references and pointers dangle from here on; only the grabbed images may
  // still be used.
  program.reset();
  StartOn("B737");
  Form1& splash = program->Splash();
  const QImage splashImage = SaveScreenshot(splash, "Form1");
  const qreal splashScale = splashImage.devicePixelRatio();
  // A bare spot of the background, the same one whose click does nothing in the splash test.
  EXPECT_EQ(splashImage.pixelColor((QPointF(5, 300) * splashScale).toPoint()), FieldOrange);
  QWidget* crew = Find(splash, "Picture2");
  // Below the wordmark and the caption, which lie over the photograph.
  const QRect lowerHalf(0, crew->height() / 2, crew->width(), crew->height() / 2);
  // The part is given in the picture's own pixels and the distance is an average, so the same
  // limit serves a half and a whole picture at any scale.
  EXPECT_LT(PictureDistance(splashImage, splash, *crew, "crew.jpg", lowerHalf), kSamePicture);
  EXPECT_LT(PictureDistance(splashImage, splash, *Find(splash, "Picture4"), "wordmark.gif"), kSamePicture);
  const QColor captionColour = Find(splash, "Label2")->palette().color(QPalette::WindowText);
  EXPECT_GT(PixelsLike(splashImage, PlaceIn(splash, *Find(splash, "Label2")), near(captionColour)), 50);

  Form2& main = OpenMain();
  const QImage mainImage = SaveScreenshot(main, "Form2");
  const qreal mainScale = mainImage.devicePixelRatio();
  // An empty spot of the main window, compared exactly because nothing is drawn over it.
  EXPECT_EQ(mainImage.pixelColor((QPointF(700, 500) * mainScale).toPoint()), QColor(Qt::white));
  EXPECT_LT(PictureDistance(mainImage, main, *Find(main, "Picture5"), "banner.bmp"), kSamePicture);
  EXPECT_LT(PictureDistance(mainImage, main, *Find(main, "Picture3"), "wordmark.gif"), kSamePicture);
  EXPECT_LT(PictureDistance(mainImage, main, *Find(main, "Picture2"), "crew.jpg"), kSamePicture);
  // Counts enough pixels to tell drawn text from a few stray ones.
  EXPECT_GT(PixelsLike(mainImage, PlaceIn(main, *Find(main, "Label2")), near(QColor(0xFF, 0x80, 0x00))), 200);
}

}  // namespace
}  // namespace tevaris::test
