/*
 * Drives the six aircraft windows as a user does, with keys, mouse and clipboard, and checks the
 * controls, the record behind them, the messages and the files written. LoadedForm chooses a
 * sample's folder, shows the window, which loads the flight, and clears the messages, so a test
 * sees only what its own actions cause. Whatever ends the program arrives as a ProgramEnded
 * exception, which the test catches. CompileFromWindowTest also moves into a working folder with
 * the script library, because the compiled files are written relative to it.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStyleHints>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <sstream>

#include "WindowTestSupport.h"
#include "common/NumberText.h"
#include "compiler/AircraftProfile.h"
#include "compiler/Compile.h"
#include "compiler/window/AnsiText.h"
#include "compiler/window/Shapes.h"
#include "compiler/window/WindowLook.h"
#include "tests/support/ButtonKeys.h"

namespace tevaris::test {
namespace {

constexpr std::array<AircraftWindow, 6> kWindows{AircraftWindow::B737, AircraftWindow::CRJ,
                                                 AircraftWindow::A320, AircraftWindow::A300,
                                                 AircraftWindow::B747, AircraftWindow::RJ85};

// Binary mode keeps line ends and code page bytes as they are on disk. A missing file gives an
// empty string and no failure, so a test has to check for content it expects.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Types text key by key into a field that already holds the focus; select-all first empties it
// with the first key, as a user replacing the text does.
void TypeReplacing(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Key presses for characters that have no key of their own on the test keyboard.
void TypeCharacters(QWidget* widget, const QString& text) {
  // toUcs4 gives one value for each character, so a character outside the basic plane goes out as
  // one key event holding both its halves.
  for (char32_t c : text.toUcs4())
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Whether the field shows its text cursor within one blink: a column of the text colour as high
// as the line, at the cursor.
bool ShowsCursor(QLineEdit* edit) {
  const QColor text = edit->palette().color(QPalette::Text);
  // Looks only inside the cursor rectangle that the field reports, cut to the picture. A column
  // counts when at most three of its rows lack the text colour: in a rectangle 14 high, 11 rows
  // are enough. An empty rectangle gives false.
  auto cursorColumn = [&] {
    const QImage image = edit->grab().toImage();
    const QRect around = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect() & QRect(QPoint(), image.size());
    for (int x = around.left(); x <= around.right(); ++x) {
      int rows = 0;
      for (int y = around.top(); y <= around.bottom(); ++y) rows += image.pixelColor(x, y).rgb() == text.rgb();
      if (rows >= around.height() - 3) return true;
    }
    return false;
  };
  // A single picture may catch the cursor in its dark phase, so pictures are taken about every 40
  // ms, and qWait lets the field blink between them. With a flash time of 1000 ms the search goes
  // on for 2500 ms. An answer of false takes the whole of that time.
  QElapsedTimer blink;
  blink.start();
  do {
    if (cursorColumn()) return true;
    QTest::qWait(40);
  } while (blink.elapsed() < 2 * QGuiApplication::styleHints()->cursorFlashTime() + 500);
  return false;
}

using testsupport::kButtonKeys;
using testsupport::kEnterKeys;
using testsupport::PressKey;

// Sends a key to whichever control has the focus, as the keyboard does.
void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  // A failed ASSERT leaves only this helper, not the test that called it; it keeps the key from
  // being sent to a null widget.
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// Tabs from where the focus is to the named control.
void TabTo(const char* name) {
  // The longest keyboard order has 25 stops, so 30 are enough to come round to any control in it,
  // wherever the focus starts. The limit ends the loop when the focus is stuck. The focus is asked
  // for again at each stop, because the key before has moved it.
  for (int stop = 0; stop < 30; ++stop) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (focus->objectName() == QLatin1String(name)) return;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  FAIL() << "Tab never reached " << name;
}

// Adds the loading of a sample and the fuel and speeds to expect. Those come from the program's
// own calculation, applied to the record as it stands, so the tests using them check that the
// window runs it at the right time and with the right inputs, not the formulas themselves.
class CompilerFormTest : public WindowTest {
 protected:
  std::unique_ptr<CompilerForm> LoadedForm(AircraftWindow window) {
    // Must come before ShowForm, since the first showing loads the flight from this folder.
    UseSample(window);
    auto form = std::make_unique<CompilerForm>(window);
    form->ShowForm();
    // Keys and focus need an active window; without this wait a test could type before the system
    // has given it the focus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The messages of the load are dropped here. A test that wants to see them builds the form
    // itself.
    messages.texts.clear();
    return form;
  }

  std::string FuelFor(const FlightInfo& info) {
    // Works from the record's present percentages, so it can be asked again after each key for the
    // total that key must lead to.
    const AircraftProfile& p = info.Profile();
    return NumberText(ComputeFuelOnBoard(
        p.LeftCapacity, p.CenterCapacity, p.RightCapacity, ReadLeadingNumber(info.Text(Field::Text8)),
        ReadLeadingNumber(info.Text(Field::Text9)), ReadLeadingNumber(info.Text(Field::Text14)),
        p.RoundDownEditTotal));
  }

  // The take-off speeds for the fuel on board, by the profile's first-load multipliers unless
  // another set is given.
  std::string SpeedsFor(const FlightInfo& info, std::optional<SpeedSet> set = std::nullopt) {
    // The record must hold a number in FuelOnBoard, because the value read from it is used without
    // a check: call this only after a load.
    const AircraftProfile& p = info.Profile();
    const TakeoffSpeeds s = ComputeTakeoffSpeeds(*ReadNumberText(info.Text(Field::FuelOnBoard)),
                                                 p.Reserve, p.SpeedDivisor, set.value_or(p.LoadSpeedSet()));
    return NumberText(s.V1) + "/" + NumberText(s.Vr) + "/" + NumberText(s.V2);
  }

  // Has the same form as SpeedsFor, such as "135/146/161", so one comparison covers all three
  // fields.
  static std::string ShownSpeeds(QWidget& form) {
    auto text = [&](const char* name) { return Find(form, name)->text().toStdString(); };
    return text("V1") + "/" + text("Vr") + "/" + text("V2");
  }
};

TEST_F(CompilerFormTest, NewWindowIsEmptyWithOptionsTickedAndEveryDesignControl) {
  for (AircraftWindow window : kWindows) {
    SCOPED_TRACE(std::string(WindowName(window)));
    // The form is built but not shown, so nothing is loaded: the record is empty and Combo1 has no
    // entries.
    CompilerForm form(window);
    // The B747 window takes one percentage for the total fuel and lacks Text8, Text9 and two of
    // the labels. The record keeps both fields all the same and gives empty text for them.
    const bool sixTanks = window == AircraftWindow::B747;
    for (std::size_t i = 0; i < FieldCount; ++i) {
      const Field field = static_cast<Field>(i);
      // The size goes along with the pointer, so the name need not end in a NUL.
      const QString name = QString::fromLatin1(FieldName(field).data(), FieldName(field).size());
      QWidget* control = form.findChild<QWidget*>(name);
      const bool absent = sixTanks && (field == Field::Text8 || field == Field::Text9);
      EXPECT_EQ(control == nullptr, absent) << name.toStdString();
      EXPECT_EQ(form.Info().Text(field), "");
    }
    EXPECT_EQ(Find<QLabel>(form, "Label12") == nullptr, sixTanks);
    EXPECT_EQ(Find<QLabel>(form, "Label13") == nullptr, sixTanks);
    EXPECT_EQ(Find<QLabel>(form, "Label24")->text(),
              sixTanks ? "   Total Fuel (%)" : "     Center Fuel Tank (%)");
    for (const char* check : {"Check1", "Check2", "Check3", "Check4"})
      EXPECT_TRUE(Find<QCheckBox>(form, check)->isChecked()) << check;
    for (Option option : {Option::Check1, Option::Check2, Option::Check3, Option::Check4})
      EXPECT_TRUE(form.Info().IsTicked(option));
    EXPECT_EQ(Find<QComboBox>(form, "Combo1")->count(), 0);
    for (const char* name : {"Command7", "Command2", "Command5", "Picture3", "Picture5", "Shape1",
                             "Shape2", "Line1", "Line2", "Line3", "Line4", "Label1", "Label15"})
      EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
    // The built-in pictures load.
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(Find<QLabel>(form, "Picture3")->pixmap().size(), QSize(153, 27));
    EXPECT_EQ(Find<QLabel>(form, "Picture5")->pixmap().size(), QSize(135, 460));
    for (const char* button : {"Command7", "Command2", "Command5"}) {
      EXPECT_TRUE(Find<QPushButton>(form, button)->text().isEmpty()) << button;
      // value(0) gives an invalid size when the icon holds no picture, so a picture that did not
      // load fails the comparison and nothing is read from an empty list.
      EXPECT_EQ(Find<QPushButton>(form, button)->icon().availableSizes().value(0), QSize(129, 23)) << button;
    }
    EXPECT_EQ(form.windowTitle(), "Tevaris - AI / ATC Adventure Compiler");
    EXPECT_EQ(form.size(), QSize(792, 566));
    EXPECT_FALSE(form.isVisible());
  }
}

// Places from the design, in twips over 15, where the six windows differ.
TEST_F(CompilerFormTest, LayoutDifferencesOfTheSixWindows) {
  // Each rectangle is x, y, width and height relative to the control's parent. A negative x puts
  // part of the control outside its parent: Picture3 at -31 with a width of 153 leaves 122 pixels
  // inside.
  struct Case {
    AircraftWindow window;
    const char* control;
    QRect rect;
  };
  const Case cases[] = {
      {AircraftWindow::B737, "Command7", {0, 318, 134, 27}},
      {AircraftWindow::A320, "Command7", {0, 317, 134, 27}},
      {AircraftWindow::A300, "Command5", {-1, 371, 134, 27}},
      {AircraftWindow::CRJ, "Command7", {1, 321, 134, 27}},
      {AircraftWindow::CRJ, "Command5", {2, 375, 134, 27}},
      {AircraftWindow::RJ85, "Picture5", {0, 30, 135, 290}},
      {AircraftWindow::B737, "Picture3", {-31, 0, 153, 27}},
      {AircraftWindow::RJ85, "Picture3", {-31, 1, 153, 27}},
      {AircraftWindow::B737, "Text14", {337, 330, 28, 17}},
      {AircraftWindow::RJ85, "Text14", {337, 329, 28, 17}},
      {AircraftWindow::B737, "FuelOnBoard", {603, 361, 48, 16}},
      {AircraftWindow::B747, "FuelOnBoard", {585, 361, 66, 16}},
      {AircraftWindow::B747, "Label24", {223, 331, 106, 18}},
      {AircraftWindow::B747, "Label14", {394, 361, 191, 18}},
      {AircraftWindow::B737, "Combo1", {331, 253, 318, 24}},
      {AircraftWindow::B737, "Check1", {634, 465, 15, 15}},
  };
  for (const Case& c : cases) {
    CompilerForm form(c.window);
    EXPECT_EQ(form.findChild<QWidget*>(c.control)->geometry(), c.rect)
        << WindowName(c.window) << " " << c.control;
  }
  {
    // Resizing keeps every control where it is.
    CompilerForm form(AircraftWindow::B737);
    const QRect before = Find(form, "Text1")->geometry();
    form.resize(1000, 700);
    EXPECT_EQ(form.size(), QSize(1000, 700));
    EXPECT_EQ(Find(form, "Text1")->geometry(), before);
  }
  for (AircraftWindow window : kWindows) {
    CompilerForm form(window);
    // CRJ and RJ85 share one pair of colours; the other four windows draw both shapes in the same
    // orange.
    const bool regional = window == AircraftWindow::CRJ || window == AircraftWindow::RJ85;
    EXPECT_EQ(form.findChild<WindowShape*>("Shape1")->Colour(), regional ? Navy : OutlineOrange);
    EXPECT_EQ(form.findChild<WindowShape*>("Line2")->Colour(), regional ? FieldOrange : OutlineOrange);
  }
}

TEST_F(CompilerFormTest, KeyboardOrderStartsInText1AndFollowsTheDesign) {
  const std::vector<std::string> order{"Text1",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
                                       "V1",     "Vr",     "V2",     "Text8",  "Text9",  "FuelOnBoard",
                                       "Combo1", "Check1", "Check2", "Check3", "Check4", "Text2",
                                       "Text10", "Text11", "Text12", "Text14", "Command5", "Command2",
                                       "Command7"};
  for (AircraftWindow window : {AircraftWindow::B737, AircraftWindow::B747}) {
    auto form = LoadedForm(window);
    std::vector<std::string> expected = order;
    if (window == AircraftWindow::B747)
      std::erase_if(expected, [](const std::string& n) { return n == "Text8" || n == "Text9"; });
    std::vector<std::string> seen;
    QWidget* w = Find(*form, "Text1");
    // The walk takes exactly as many stops as are expected, so a stop too many shows as a wrong
    // name and pushes the last one out of the list.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      seen.push_back(w->objectName().toStdString());
      // Skips what takes no focus by the Tab key, and Combo1's text area, which hands it to Combo1.
      do w = w->nextInFocusChain();
      while (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->isWindow());
    }
    EXPECT_EQ(seen, expected) << WindowName(window);
  }
}

TEST_F(CompilerFormTest, FirstShowingLoadsBeforeVisibleThenCentresWithFocusInText1) {
  UseSample(AircraftWindow::B737);
  CompilerForm form(AircraftWindow::B737);
  // Notes at each message whether the window is on the screen yet. Two times false shows that the
  // whole load ran before the window appeared.
  std::vector<bool> visibleAtMessage;
  messages.onShow = [&](const std::string&) { visibleAtMessage.push_back(form.isVisible()); };
  form.ShowForm();
  // The plan's 41000 ft is above the 737-400's limit.
  EXPECT_EQ(messages.texts,
            (std::vector<std::string>{"Max Altitude 39000 feet.", "Flight Plan EDDF to LIRF Loaded"}));
  EXPECT_EQ(visibleAtMessage, (std::vector<bool>{false, false}));
  EXPECT_TRUE(form.isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), Find(form, "Text1"));
  EXPECT_EQ(form.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
  EXPECT_EQ(Find(form, "Text1")->text(), "EDDF to LIRF");
  EXPECT_EQ(Find(form, "Text4")->text(), "39000");
  // The title stands in Combo1 as mere text; its list stays empty even after a load.
  EXPECT_EQ(Find<QComboBox>(form, "Combo1")->currentText(), "Tevaris Boeing 737-400");
  EXPECT_EQ(Find<QComboBox>(form, "Combo1")->count(), 0);
}

TEST_F(CompilerFormTest, SecondShowingKeepsTheFieldsAndDoesNotLoad) {
  auto form = LoadedForm(AircraftWindow::B737);
  // The typed text marks the record: a second load would put the plan's own text back in both the
  // record and the field.
  TypeReplacing(Find(*form, "Text2"), "KXYZ");
  form->hide();
  form->ShowForm();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(form->Info().Text(Field::Text2), "KXYZ");
  EXPECT_EQ(Find(*form, "Text2")->text(), "KXYZ");
}

// The window's Load takes the take-off speeds by the first-load multipliers, Load Flight Plan by
// the reload ones: on the 737-400 the two sets differ.
TEST_F(CompilerFormTest, LoadFlightPlanButtonLoadsAgainWithTheReloadMultipliers) {
  auto form = LoadedForm(AircraftWindow::B737);
  const FlightInfo& info = form->Info();
  // Both sets are worked out before the button is pressed. They still hold after it, because the
  // same flight gives the same fuel.
  const std::string firstLoad = SpeedsFor(info, info.Profile().LoadSpeedSet());
  const std::string reload = SpeedsFor(info, info.Profile().ReloadSpeedSet());
  // With equal sets the rest of the test could not tell which one was used, so it stops here.
  ASSERT_NE(firstLoad, reload);
  EXPECT_EQ(ShownSpeeds(*form), firstLoad);

  TypeReplacing(Find(*form, "Text2"), "KXYZ");
  QTest::mouseClick(Find<QPushButton>(*form, "Command7"), Qt::LeftButton);
  ASSERT_FALSE(messages.texts.empty());
  // rfind from position 0 can only match at the very start, so this asks whether the message
  // begins with these words.
  EXPECT_EQ(messages.texts.back().rfind("Flight Plan ", 0), 0u) << messages.texts.back();
  EXPECT_NE(info.Text(Field::Text2), "KXYZ");
  EXPECT_EQ(Find(*form, "Text2")->text().toStdString(), info.Text(Field::Text2));
  EXPECT_EQ(ShownSpeeds(*form), reload);
  EXPECT_EQ(info.Text(Field::V1) + "/" + info.Text(Field::Vr) + "/" + info.Text(Field::V2), reload);
}

TEST_F(CompilerFormTest, FailedLoadStillShowsTheWindow) {
  // A folder that does not exist costs one message and no more. Were the program ended, the hook's
  // exception would leave ShowForm and fail the test.
  SetSavedFlightFolder((work / "nowhere").string() + "/");
  CompilerForm form(AircraftWindow::CRJ);
  form.ShowForm();
  EXPECT_EQ(messages.texts, (std::vector<std::string>{std::string(MissingSavedFlightMessage)}));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(CompilerFormTest, Typing150IntoATankRunsTheEditPerKeyAndLeaves100) {
  auto form = LoadedForm(AircraftWindow::B737);
  QLineEdit* tank = Find(*form, "Text14");
  const FlightInfo& info = form->Info();
  tank->setFocus();
  tank->selectAll();
  // Each entry is the text after the key, and right(1) is the key itself: "15" sends only "5".
  for (const char* key : {"1", "15"}) {
    QTest::keyClicks(tank, QString::fromLatin1(key).right(1));
    EXPECT_EQ(info.Text(Field::Text14), key);
    // The edit ran for this key: fuel and speeds follow the new percentage.
    EXPECT_EQ(info.Text(Field::FuelOnBoard), FuelFor(info)) << key;
    EXPECT_EQ(ShownSpeeds(*form), SpeedsFor(info)) << key;
  }
  // The 1 lies below the allowed range, yet brings no message, since typing 15 has to pass through
  // it.
  EXPECT_TRUE(messages.texts.empty());
  // This key makes 150. The edit reports the range once and puts 100 into the record and the
  // field, and the fuel and speeds must be those for 100, not for the 150 typed.
  QTest::keyClick(tank, Qt::Key_0);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Range allowed: 10 to 100 "}));
  EXPECT_EQ(tank->text(), "100");
  EXPECT_EQ(info.Text(Field::Text14), "100");
  EXPECT_EQ(info.Text(Field::FuelOnBoard), FuelFor(info));
  EXPECT_EQ(Find(*form, "FuelOnBoard")->text().toStdString(), FuelFor(info));
  EXPECT_EQ(ShownSpeeds(*form), SpeedsFor(info));
  // The caret stays in the field, so typing goes on at the end of what it now holds.
  EXPECT_EQ(tank->cursorPosition(), 3);
}

TEST_F(CompilerFormTest, Typing160IntoV1IsHeldAtTheLimit) {
  auto form = LoadedForm(AircraftWindow::B737);
  // "1" and "16" are within the limit, so only the third key brings the message, and it comes
  // once.
  TypeReplacing(Find(*form, "V1"), "160");
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Max v1 speed: 150 Knt"}));
  EXPECT_EQ(Find(*form, "V1")->text(), "150");
  EXPECT_EQ(form->Info().Text(Field::V1), "150");
}

TEST_F(CompilerFormTest, DeletionAndPasteAreEditsToo) {
  auto form = LoadedForm(AircraftWindow::B737);
  QLineEdit* v1 = Find(*form, "V1");
  v1->setFocus();
  v1->selectAll();
  // The edit must run however the text changes, here by deleting a selection. An empty field is
  // stored as empty text and brings no message.
  QTest::keyClick(v1, Qt::Key_Backspace);
  EXPECT_EQ(form->Info().Text(Field::V1), "");
  EXPECT_TRUE(messages.texts.empty());

  QLineEdit* altitude = Find(*form, "Text4");
  QApplication::clipboard()->setText("40000");
  altitude->setFocus();
  altitude->selectAll();
  // The paste arrives as one edit, so 40000 brings one message and is held at 39000, the text that
  // the cut below then puts on the clipboard.
  QTest::keyClick(altitude, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Max Altitude 39000 feet."}));
  EXPECT_EQ(altitude->text(), "39000");

  altitude->selectAll();
  QTest::keyClick(altitude, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->Info().Text(Field::Text4), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "39000");
}

// A keyboard user sees where the focus is: locked fields show the text cursor as editable ones do.
TEST_F(CompilerFormTest, LockedFieldsShowTheTextCursor) {
  auto form = LoadedForm(AircraftWindow::B737);
  QLineEdit* plan = Find(*form, "Text1");
  ASSERT_TRUE(plan->hasFocus());
  EXPECT_TRUE(ShowsCursor(plan));

  QLineEdit* departure = Find(*form, "Text6");
  QTest::mouseClick(departure, Qt::LeftButton, {}, departure->rect().center());
  ASSERT_TRUE(departure->hasFocus());
  EXPECT_TRUE(ShowsCursor(departure));
  // The cursor may stand only in the field with the focus. The click must have taken it away from
  // the first one.
  EXPECT_FALSE(ShowsCursor(plan));
  // End moves the cursor in a locked field too, and ShowsCursor then looks at its new place.
  QTest::keyClick(departure, Qt::Key_End);
  EXPECT_TRUE(ShowsCursor(departure));

  // The box gets the focus, but the cursor is drawn in the line edit inside it, so that is where
  // the test looks.
  QLineEdit* combo = Find<QComboBox>(*form, "Combo1")->lineEdit();
  Find<QComboBox>(*form, "Combo1")->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(ShowsCursor(combo));

  // The editable ones, for comparison.
  QLineEdit* icao = Find(*form, "Text2");
  icao->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(ShowsCursor(icao));
  EXPECT_FALSE(ShowsCursor(departure));
}

// Enter, the keypad's Enter and Space press whichever button has the focus; Enter in a field or
// on an option presses nothing.
TEST_F(CompilerFormTest, EnterPressesTheFocusedButtonAndNothingElse) {
  for (AircraftWindow window : kWindows) {
    SCOPED_TRACE(std::string(WindowName(window)));
    auto form = LoadedForm(window);
    std::vector<std::string> before;
    // A copy of the whole record, compared field by field once the keys are sent, so that a silent
    // change is found as well as a message.
    for (std::size_t i = 0; i < FieldCount; ++i) before.push_back(form->Info().Text(static_cast<Field>(i)));
    // Every stop of the keyboard order before the buttons.
    while (!qobject_cast<QPushButton*>(QApplication::focusWidget())) {
      // Space is left out here: it would untick an option box, and in a field it is a character to
      // type.
      for (const PressKey& k : kEnterKeys) KeyToFocus(k.key, k.modifiers);
      KeyToFocus(Qt::Key_Tab);
    }
    // What follows << is worked out only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    for (std::size_t i = 0; i < FieldCount; ++i)
      EXPECT_EQ(form->Info().Text(static_cast<Field>(i)), before[i]) << FieldName(static_cast<Field>(i));
    for (Option option : {Option::Check1, Option::Check2, Option::Check3, Option::Check4})
      EXPECT_TRUE(form->Info().IsTicked(option));

    TabTo("Command7");
    for (const PressKey& k : kButtonKeys) {
      messages.texts.clear();
      // Marks the record afresh for each key; the mark must be gone after the press, which shows
      // that this very key loaded the flight again.
      TypeReplacing(Find(*form, "Text2"), "KXYZ");
      // Back in a field after a button had the focus, Enter still presses nothing.
      KeyToFocus(Qt::Key_Return);
      EXPECT_TRUE(messages.texts.empty()) << k.name;
      TabTo("Command7");
      KeyToFocus(k.key, k.modifiers);
      ASSERT_FALSE(messages.texts.empty()) << k.name;
      EXPECT_EQ(messages.texts.back().rfind("Flight Plan ", 0), 0u) << k.name << ": " << messages.texts.back();
      EXPECT_NE(form->Info().Text(Field::Text2), "KXYZ") << k.name;
    }
    for (const PressKey& k : kButtonKeys) {
      TabTo("Command5");
      try {
        // The hook's exception leaves the key press before anything is torn down, so the same
        // window serves for the next key.
        KeyToFocus(k.key, k.modifiers);
        ADD_FAILURE() << k.name << " on Exit did not end the program";
      } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
      }
    }
  }
}

TEST_F(CompilerFormTest, LockedFieldsRefuseTypingButSelectAndCopy) {
  auto form = LoadedForm(AircraftWindow::B737);
  for (const char* name : {"Text1", "Text3", "Text5", "Text6", "Text7", "FuelOnBoard"}) {
    QLineEdit* edit = Find(*form, name);
    const QString before = edit->text();
    const std::string record = before.toStdString();
    // With an empty field the checks below would pass without proving anything.
    ASSERT_FALSE(before.isEmpty()) << name;
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus()) << name;
    edit->selectAll();
    QTest::keyClicks(edit, "99");
    QTest::keyClick(edit, Qt::Key_Backspace);
    // From the second field on, the clipboard holds the text copied from the field before, so
    // there is something to paste and a paste that got through would show.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), before) << name;
    // Selects again, so that the copy does not rest on what the refused keys did to the selection.
    edit->selectAll();
    EXPECT_EQ(edit->selectedText(), before) << name;
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), before) << name;
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(CompilerFormTest, Combo1CannotBeChanged) {
  auto form = LoadedForm(AircraftWindow::CRJ);
  auto* combo = Find<QComboBox>(*form, "Combo1");
  const QString title = combo->currentText();
  ASSERT_EQ(title, "Tevaris CRJ 100");
  QTest::mouseClick(combo, Qt::LeftButton);
  combo->setFocus();
  QTest::keyClicks(combo, "abc");
  QTest::keyClick(combo, Qt::Key_Backspace);
  QTest::keyClick(combo, Qt::Key_Return);
  // In an ordinary combo box Down moves to the next entry and Alt with Down opens the list; Escape
  // would close a list that did open, so that it does not stay over the window.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QTest::keyClick(combo, Qt::Key_Escape);
  EXPECT_EQ(combo->currentText(), title);
  EXPECT_EQ(combo->count(), 0);
  EXPECT_EQ(form->Info().Text(Field::Combo1), "Tevaris CRJ 100");
}

TEST_F(CompilerFormTest, OptionBoxesRunNothingAndTheRecordFollowsThem) {
  auto form = LoadedForm(AircraftWindow::A300);
  // Kept to show that ticking a box starts no calculation: it only changes its own option in the
  // record.
  const std::string fuel = form->Info().Text(Field::FuelOnBoard);
  auto* speedCalls = Find<QCheckBox>(*form, "Check3");
  QTest::mouseClick(speedCalls, Qt::LeftButton);
  EXPECT_FALSE(speedCalls->isChecked());
  EXPECT_FALSE(form->Info().IsTicked(Option::Check3));
  EXPECT_TRUE(form->Info().IsTicked(Option::Check1));
  QTest::mouseClick(speedCalls, Qt::LeftButton);
  EXPECT_TRUE(form->Info().IsTicked(Option::Check3));
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(form->Info().Text(Field::FuelOnBoard), fuel);
}

TEST_F(CompilerFormTest, ExitEndsTheProgramAtOnce) {
  auto form = LoadedForm(AircraftWindow::B737);
  // An edit that was never compiled must neither hold up the end of the program nor be written to
  // a file.
  TypeReplacing(Find(*form, "V2"), "140");
  try {
    QTest::mouseClick(Find<QPushButton>(*form, "Command5"), Qt::LeftButton);
    ADD_FAILURE() << "Exit did not end the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  // The name is relative, since this fixture leaves the working folder alone: a compile would have
  // written the flight here.
  EXPECT_FALSE(std::filesystem::exists("EDDF to LIRF.flt"));
}

TEST_F(CompilerFormTest, ClosingFromTheTitleBarEndsTheProgram) {
  auto form = LoadedForm(AircraftWindow::RJ85);
  try {
    // Sends the window the same close event as the title bar does. Closing must end the program
    // with code 0, as Exit does, and not merely hide the window.
    form->close();
    ADD_FAILURE() << "closing did not end the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
}

TEST_F(CompilerFormTest, ZurichReachesTheRecordAsItsCodePageByte) {
  auto form = LoadedForm(AircraftWindow::RJ85);
  // The record holds code page bytes and the field holds Unicode: the letter is the single byte
  // 0xFC in the one and U+00FC in the other.
  EXPECT_EQ(form->Info().Text(Field::Text6), "Z\xFCrich");
  EXPECT_EQ(Find(*form, "Text6")->text(), QString::fromUtf8("Zürich"));

  QLineEdit* icao = Find(*form, "Text2");
  icao->setFocus();
  icao->selectAll();
  TypeCharacters(icao, QString::fromUtf8("Zü€"));
  // Three characters make three bytes, the euro sign being 0x80; in UTF-8 they would take six.
  EXPECT_EQ(form->Info().Text(Field::Text2), "Z\xFC\x80");
  // A character the code page lacks is stored as '?', and the field shows what was stored.
  icao->end(false);
  TypeCharacters(icao, QString::fromUtf8("✓"));
  EXPECT_EQ(form->Info().Text(Field::Text2), "Z\xFC\x80?");
  EXPECT_EQ(icao->text(), QString::fromUtf8("Zü€?"));
  // Replacing that '?' by another such character stores nothing new; the field still shows '?'.
  icao->setSelection(3, 1);
  TypeCharacters(icao, QString::fromUtf8("✗"));
  EXPECT_EQ(form->Info().Text(Field::Text2), "Z\xFC\x80?");
  EXPECT_EQ(icao->text(), QString::fromUtf8("Zü€?"));
}

// The compile run from the window, in a working folder with the script library.
class CompileFromWindowTest : public CompilerFormTest {
 protected:
  void SetUp() override {
    // Comes first, because it makes the work folder and empties what an earlier run left there.
    CompilerFormTest::SetUp();
    std::filesystem::create_directories(work / "lib");
    const std::filesystem::path lib = std::filesystem::path(TEVARIS_SOURCE_DIR) / "lib";
    if (std::filesystem::exists(lib))
      std::filesystem::copy(lib, work / "lib", std::filesystem::copy_options::recursive |
                                                   std::filesystem::copy_options::skip_existing);
    for (const char* name : {"Tevaris.abl", "Tevaris2.abl"}) {
      // Both scripts have to be in lib for a compile. One that the copy did not bring is made with
      // a single line holding its name.
      if (std::filesystem::exists(work / "lib" / name)) continue;
      std::ofstream(work / "lib" / name, std::ios::binary) << "; " << name << "\r\n";
    }
    previous = std::filesystem::current_path();
    // The compile writes to relative names, so from here on its files land in the test's own
    // folder. The old folder is kept for TearDown.
    std::filesystem::current_path(work);
  }

  void TearDown() override {
    // The working folder has to be left before the base class removes it: Windows does not delete
    // a folder that a process is working in.
    std::filesystem::current_path(previous);
    CompilerFormTest::TearDown();
  }

  std::filesystem::path previous;
};

TEST_F(CompileFromWindowTest, CompileAdventureWritesTheThreeOutputsWithTheOptionsOfTheBoxes) {
  auto form = LoadedForm(AircraftWindow::RJ85);
  // One box is unticked and the others left alone, so the script must show 0 for this option and 1
  // for the rest; a compile that ignored the boxes could not give both.
  QTest::mouseClick(Find<QCheckBox>(*form, "Check3"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(*form, "Command2"), Qt::LeftButton);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{std::string(CompiledMessage)}));
  EXPECT_TRUE(form->isVisible());
  const std::string flight = ReadBytes(work / "LSZH to LIMC.flt");
  const std::string plan = ReadBytes(work / "LSZH to LIMC.pln");
  const std::string script = ReadBytes(work / "lib" / "LSZH to LIMC.abl");
  EXPECT_FALSE(plan.empty());
  // The city stands in the flight as its one code page byte, not as the two bytes of UTF-8.
  EXPECT_NE(flight.find("Z\xFCrich"), std::string::npos);
  EXPECT_NE(script.find("CallSpeed = 0;"), std::string::npos);
  EXPECT_NE(script.find("CallList = 1;"), std::string::npos);
  EXPECT_NE(script.find("RateFlight = 1;"), std::string::npos);
}

TEST_F(CompileFromWindowTest, EnterOnCompileAdventureCompiles) {
  auto form = LoadedForm(AircraftWindow::A320);
  for (const PressKey& k : kButtonKeys) {
    // Takes away the flight written for the key before, so that the file found below is the work
    // of this key.
    std::filesystem::remove(work / "LFPG to LEMD.flt");
    messages.texts.clear();
    TabTo("Command2");
    KeyToFocus(k.key, k.modifiers);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{std::string(CompiledMessage)})) << k.name;
    EXPECT_TRUE(std::filesystem::exists(work / "LFPG to LEMD.flt")) << k.name;
  }
}

// The decimal sign is decided once, as the program starts, from the number settings; one that the
// code page cannot hold gives the point. The windows show and write that sign and never set it.
TEST_F(CompileFromWindowTest, DecimalSignOfTheNumberSettingsInTheCodePage) {
  // A QLocale made without arguments is the present default. It and the decimal sign belong to the
  // whole process and are put back at the end for the tests that follow.
  const QLocale savedLocale;
  const std::string savedSign = DecimalSign();
  const struct {
    QLocale locale;
    const char* sign;
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), ","},
      {QLocale(QLocale::English, QLocale::UnitedStates), "."},
      {QLocale(QLocale::Arabic, QLocale::Egypt), "."},
      {QLocale(QLocale::Persian, QLocale::Iran), "."},
  };
  const std::filesystem::path plan = SavedFlights(AircraftWindow::A320) / "LFPG to LEMD.pln";
  std::string planText = ReadBytes(plan);
  const std::size_t altitude = planText.find("cruising_altitude=36000");
  ASSERT_NE(altitude, std::string::npos);
  // 23 is the length of the text searched for. The plan is written with a point under every
  // locale; only what the program shows and writes takes the locale's sign, so German settings
  // turn 350.5 into "350,5".
  planText.replace(altitude, 23, "cruising_altitude=350.5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // The compile writes the plan back; each run starts from the same one.
    std::ofstream(plan, std::ios::binary | std::ios::trunc) << planText;
    QLocale::setDefault(c.locale);
    SetDecimalSign(CodePageDecimalSign(QLocale()));  // as the program's start does
    EXPECT_EQ(DecimalSign(), c.sign);
    auto form = LoadedForm(AircraftWindow::A320);
    // Asked a second time because building the window and loading must leave the sign alone.
    EXPECT_EQ(DecimalSign(), c.sign);
    const std::string sign = c.sign;
    EXPECT_EQ(form->Info().Text(Field::Text4), "350" + sign + "5");
    EXPECT_EQ(Find(*form, "Text4")->text().toStdString(), "350" + sign + "5");
    TypeReplacing(Find(*form, "Text14"), "100");
    TypeReplacing(Find(*form, "Text9"), "100");
    // Typed last and with a point under every locale. The point must be read as a decimal sign
    // even where the comma is shown: the total is then "4897,44" and the speeds stay the same.
    TypeReplacing(Find(*form, "Text8"), "12.34");
    EXPECT_EQ(form->Info().Text(Field::FuelOnBoard), "4897" + sign + "44");
    EXPECT_EQ(Find(*form, "FuelOnBoard")->text().toStdString(), "4897" + sign + "44");
    EXPECT_EQ(ShownSpeeds(*form), "135/146/161");

    QTest::mouseClick(Find<QPushButton>(*form, "Command2"), Qt::LeftButton);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{std::string(CompiledMessage)}));
    messages.texts.clear();
    // The line ends on both sides make sure that the altitude is the whole value of its line and
    // nothing trails it.
    EXPECT_NE(
        ReadBytes(work / "LFPG to LEMD.pln").find("\r\ncruising_altitude=350" + sign + "5\r\n"),
        std::string::npos);
    EXPECT_NE(ReadBytes(work / "LFPG to LEMD.flt").find(" at 350" + sign + "5 "),
              std::string::npos);
  }
  // Where the sign is not the point, the code page cannot hold it.
  EXPECT_NE(QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint(), QStringLiteral("."));
  EXPECT_NE(QLocale(QLocale::Persian, QLocale::Iran).decimalPoint(), QStringLiteral("."));
  QLocale::setDefault(savedLocale);
  SetDecimalSign(savedSign);
}

TEST_F(CompileFromWindowTest, AnAircraftOutsideTheFleetHidesTheWindowAndAsksForTheMainWindow) {
  auto form = LoadedForm(AircraftWindow::B737);
  // Written straight into the record, since the window gives no way to change Combo1.
  form->Info().Write(Field::Combo1, "Some Other Aircraft");
  QSignalSpy spy(form.get(), &CompilerForm::mainWindowRequested);
  std::vector<bool> visibleAtMessage;
  messages.onShow = [&](const std::string&) { visibleAtMessage.push_back(form->isVisible()); };
  QTest::mouseClick(Find<QPushButton>(*form, "Command2"), Qt::LeftButton);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{std::string(NotFleetMessage)}));
  // The message must come while the window is still there. Only then is the window hidden and the
  // main window asked for, once, and no flight is written.
  EXPECT_EQ(visibleAtMessage, (std::vector<bool>{true}));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(spy.count(), 1);
  EXPECT_FALSE(std::filesystem::exists(work / "EDDF to LIRF.flt"));
}

TEST_F(CompileFromWindowTest, AFileFailureIsReportedAndEndsTheProgram) {
  auto form = LoadedForm(AircraftWindow::A300);
  // The load does not need the library, so taking it away now makes only the compile fail.
  std::filesystem::remove_all(work / "lib");
  try {
    QTest::mouseClick(Find<QPushButton>(*form, "Command2"), Qt::LeftButton);
    ADD_FAILURE() << "the file failure did not end the program";
  } catch (const ProgramEnded& ended) {
    // A code other than 0 tells this end from the one by Exit or by closing.
    EXPECT_NE(ended.exitCode, 0);
  }
  // Stops here unless there is exactly one message, because the next line reads the first. That
  // message must name the file that was not found.
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_NE(messages.texts[0].find("Tevaris.abl"), std::string::npos) << messages.texts[0];
}

}  // namespace
}  // namespace tevaris::test
