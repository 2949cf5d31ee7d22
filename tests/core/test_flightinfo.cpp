/*
 * Checks the record behind a compiler window: its initial state, its options and what a write to a
 * field sets off. A write compares the new text with the stored one, and if they differ it stores
 * the text, tells the observer and then runs the field's change operation, if it has one. That
 * operation may write fields itself, so writes nest and the log shows them in the order of
 * storing. Tests clear the log after their setup, so that the expected lists hold just the writes
 * under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSupport.h"
#include "compiler/FlightInfo.h"
#include "compiler/TankEdit.h"

namespace tevaris::coretest {
namespace {

constexpr Field kAllFields[] = {Field::Text1,  Field::Text3,  Field::Text5,  Field::Text6,
                                Field::Text2,  Field::Text12, Field::Text7,  Field::Text10,
                                Field::Text11, Field::Combo1, Field::Text8,  Field::Text14,
                                Field::Text9,  Field::FuelOnBoard, Field::Text4, Field::V1,
                                Field::Vr,     Field::V2};

TEST(FlightInfoRecord, NewRecordHasEmptyTextsAndTickedOptions) {
  for (const FleetTitle& entry : FleetTitles) {
    SCOPED_TRACE(entry.windowName);
    Window w(entry.window);
    // Reading a field that the window does not have is allowed and gives an empty text; the B747
    // window goes through this for Text8 and Text9.
    for (Field field : kAllFields) EXPECT_EQ(w.info.Text(field), "") << FieldName(field);
    for (Option option : {Option::Check1, Option::Check2, Option::Check3, Option::Check4}) {
      EXPECT_TRUE(w.info.IsTicked(option));
    }
    const bool sixTanks = entry.window == AircraftWindow::B747;
    EXPECT_EQ(w.info.HasField(Field::Text8), !sixTanks);
    EXPECT_EQ(w.info.HasField(Field::Text9), !sixTanks);
    EXPECT_TRUE(w.info.HasField(Field::Text14));
    EXPECT_TRUE(w.sink.shown.empty());
    // The addresses are compared, so the record has to refer to the one shared profile and not
    // hold a copy.
    EXPECT_EQ(&w.info.Profile(), &ProfileFor(entry.window));
  }
  // A field added to the program without an entry in kAllFields makes this count fail, so the
  // checks above cannot silently skip it.
  EXPECT_EQ(std::size(kAllFields), FieldCount);
}

// The flag is information for the caller. Write does not enforce it: other tests here write Text1
// and FuelOnBoard, both marked false, and the texts are stored.
TEST(FlightInfoRecord, NamesAndWhoMayChangeEachField) {
  const struct {
    Field field;
    const char* name;
    bool userMayChange;
  } rows[] = {
      {Field::Text1, "Text1", false},   {Field::Text3, "Text3", false},
      {Field::Text5, "Text5", false},   {Field::Text6, "Text6", false},
      {Field::Text2, "Text2", true},    {Field::Text12, "Text12", true},
      {Field::Text7, "Text7", false},   {Field::Text10, "Text10", true},
      {Field::Text11, "Text11", true},  {Field::Combo1, "Combo1", false},
      {Field::Text8, "Text8", true},    {Field::Text14, "Text14", true},
      {Field::Text9, "Text9", true},    {Field::FuelOnBoard, "FuelOnBoard", false},
      {Field::Text4, "Text4", true},    {Field::V1, "V1", true},
      {Field::Vr, "Vr", true},          {Field::V2, "V2", true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(FieldName(r.field), r.name);
    EXPECT_EQ(UserMayChange(r.field), r.userMayChange) << r.name;
  }
}

// Unticking one option must leave its neighbour ticked, and neither change may reach the observer
// or show a message.
TEST(FlightInfoRecord, OptionsChangeAndRunNothing) {
  Window w(AircraftWindow::B737);
  w.info.SetTicked(Option::Check2, false);
  EXPECT_FALSE(w.info.IsTicked(Option::Check2));
  EXPECT_TRUE(w.info.IsTicked(Option::Check1));
  w.info.SetTicked(Option::Check2, true);
  EXPECT_TRUE(w.info.IsTicked(Option::Check2));
  EXPECT_TRUE(w.writes.empty());
  EXPECT_TRUE(w.sink.shown.empty());
}

TEST(FlightInfoWrite, EqualTextRunsNothing) {
  Window w(AircraftWindow::B737);
  // 39000 is exactly the limit of this window, so the text passes and a single write is logged.
  w.info.Write(Field::Text4, "39000");
  EXPECT_EQ(w.writes, (Writes{{Field::Text4, "39000"}}));
  w.ClearLog();
  w.info.Write(Field::Text4, "39000");
  w.info.Write(Field::Text1, "");  // empty onto empty
  EXPECT_TRUE(w.writes.empty());
  EXPECT_TRUE(w.sink.shown.empty());

  // A tank field already holding its text runs no tank edit: fuel and speeds stay as they are.
  w.info.Write(Field::Text8, "50");
  // Writing Text8 has already filled V1. If the equal text below ran the tank edit again, it would
  // replace this 140 with a computed speed.
  w.info.Write(Field::V1, "140");  // the user's own speed
  w.ClearLog();
  w.info.Write(Field::Text8, "50");
  EXPECT_TRUE(w.writes.empty());
  EXPECT_EQ(w.info.Text(Field::V1), "140");
}

TEST(FlightInfoWrite, ComparisonIsCharacterForCharacter) {
  Window w(AircraftWindow::B737);
  w.info.Write(Field::Text14, "50");
  w.ClearLog();
  // Same number, other text: the change operation runs again.
  w.info.Write(Field::Text14, "50.0");
  // The typed text is stored before the tank edit runs, so it comes first in the log. The fuel
  // stays at half of the 2300 gallon centre tank.
  EXPECT_EQ(w.writes.front(), (std::pair<Field, std::string>{Field::Text14, "50.0"}));
  EXPECT_EQ(w.Fuel(), "1150");
}

TEST(FlightInfoWrite, ObserverSeesEveryStoredTextInOrderWithNestedLimit) {
  Window w(AircraftWindow::B737);
  w.info.Write(Field::Text4, "40000");
  // The limit's own write of 39000 is stored inside the first write, and its nested run passes.
  EXPECT_EQ(w.writes, (Writes{{Field::Text4, "40000"}, {Field::Text4, "39000"}}));
  EXPECT_EQ(w.sink.shown, (Messages{"Max Altitude 39000 feet."}));
  EXPECT_EQ(w.info.Text(Field::Text4), "39000");
}

TEST(FlightInfoWrite, ChangeOperationEndsBeforeWriteReturns) {
  Window w(AircraftWindow::B737);
  // Seen right after each write returns: the tank edit has already written fuel and speeds.
  w.info.Write(Field::Text8, "100");
  // The tanks add up one by one, with those still empty counting nothing: 1500, then 1500 + 2300 =
  // 3800, then 3800 + 1500 = 5300.
  EXPECT_EQ(w.Fuel(), "1500");
  EXPECT_EQ(w.Speeds(), "128/136/152");
  w.info.Write(Field::Text14, "100");
  EXPECT_EQ(w.Fuel(), "3800");
  w.info.Write(Field::Text9, "100");
  EXPECT_EQ(w.Fuel(), "5300");
  EXPECT_EQ(w.Speeds(), "140/154/162");
  EXPECT_TRUE(w.sink.shown.empty());
}

TEST(FlightInfoWrite, TypingATankValueRunsTheOperationForEveryKeystroke) {
  Window w(AircraftWindow::B737);
  w.Type(Field::Text14, "150");
  // 1, 15, 150 are stored; 150 is refused and reset to 100, which runs once more, nested.
  EXPECT_EQ(w.WritesOf(Field::Text14), (std::vector<std::string>{"1", "15", "150", "100"}));
  // The stored fuels are 1 %, 15 % and 100 % of 2300 gallons. The refused 150 leaves no fuel text
  // of its own.
  EXPECT_EQ(w.WritesOf(Field::FuelOnBoard), (std::vector<std::string>{"23", "345", "2300"}));
  EXPECT_EQ(w.sink.shown, (Messages{"Range allowed: 10 to 100 "}));
  EXPECT_EQ(w.info.Text(Field::Text14), "100");
}

TEST(FlightInfoWrite, FieldsWithoutChangeOperationTouchNothingElse) {
  Window w(AircraftWindow::A320);
  for (Field field : {Field::Text1, Field::Text3, Field::Text5, Field::Text6, Field::Text2, Field::Text12,
                      Field::Text7, Field::Text10, Field::Text11, Field::Combo1, Field::FuelOnBoard}) {
    w.ClearLog();
    // The number lies far above the limits of this window, so a limit wrongly tied to one of these
    // fields would show up as a message and a second write.
    w.info.Write(field, "999999");
    EXPECT_EQ(w.writes, (Writes{{field, "999999"}})) << FieldName(field);
    EXPECT_TRUE(w.sink.shown.empty());
  }
  // FuelOnBoard written directly does not recompute the speeds.
  EXPECT_EQ(w.Speeds(), "//");
}

TEST(FlightInfoWrite, DeletingASpeedPassesItsLimit) {
  Window w(AircraftWindow::B737);
  w.info.Write(Field::V1, "140");
  w.ClearLog();
  // The field held 140 before, so the empty text is a real change and does go through the limit
  // check.
  w.info.Write(Field::V1, "");
  EXPECT_EQ(w.writes, (Writes{{Field::V1, ""}}));
  EXPECT_TRUE(w.sink.shown.empty());
}

TEST(FlightInfoWrite, B747TotalFieldRunsItsOwnOperation) {
  Window w(AircraftWindow::B747);
  w.info.Write(Field::Text14, "50");
  EXPECT_EQ(w.Fuel(), "28637");
  EXPECT_EQ(w.Speeds(), "141/155/171");
  // The left and right tank fields do not exist there and run no tank edit.
  w.ClearLog();
  w.info.Write(Field::Text8, "100");
  w.info.Write(Field::Text9, "100");
  // The texts are stored although the window lacks the fields. Two writes in total mean that no
  // fuel or speed was stored after them.
  EXPECT_EQ(w.writes.size(), 2u);
  EXPECT_EQ(w.Fuel(), "28637");
}

// Each window owns its FlightInfo, so a tank edit in one must not reach another through shared
// state.
TEST(FlightInfoWrite, WindowsKeepTheirOwnRecords) {
  Window a(AircraftWindow::B737);
  Window b(AircraftWindow::A320);
  a.info.Write(Field::Text8, "100");
  EXPECT_EQ(b.info.Text(Field::Text8), "");
  EXPECT_EQ(b.Fuel(), "");
  EXPECT_TRUE(b.writes.empty());
}

}  // namespace
}  // namespace tevaris::coretest
