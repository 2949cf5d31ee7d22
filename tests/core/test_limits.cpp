/*
 * Checks that speeds and altitude are held at or below the upper limits of each aircraft window. A
 * write stores the text first; the limit check then reads a number from it and, if that is too
 * high, shows a message and writes the limit into the same field. This second write runs the check
 * again, nested, and passes because a value equal to the limit is allowed. Most cases sit in one
 * table of typed texts, and the last test calls the check directly with a limit of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSupport.h"
#include "compiler/UpperLimit.h"

namespace tevaris::coretest {
namespace {

// The check runs after each keystroke, but 1 and 16 are below the limit, so nothing is shown until
// the third digit makes 160.
TEST(LimitTyping, DigitByDigitIntoV1) {
  Window w(AircraftWindow::B737);
  w.Type(Field::V1, "160");
  EXPECT_EQ(w.WritesOf(Field::V1), (std::vector<std::string>{"1", "16", "160", "150"}));
  EXPECT_EQ(w.sink.shown, (Messages{"Max v1 speed: 150 Knt"}));
  EXPECT_EQ(w.info.Text(Field::V1), "150");
  // The message comes between the refused text and the limit.
  EXPECT_EQ(w.events, (std::vector<std::string>{"V1=1", "V1=16", "V1=160", "! Max v1 speed: 150 Knt", "V1=150"}));
}

// A row without a message repeats the typed text as its result, because a passing text is kept as
// typed and not reformatted: "150.0" stays "150.0".
struct LimitRow {
  AircraftWindow window;
  Field field;
  const char* typed;
  const char* message;  // nullptr: passes and keeps the text
  const char* result;
};

TEST(LimitValues, EachWriteIsHeldAtOrBelowItsLimit) {
  const char* v1 = "Max v1 speed: 150 Knt";
  const char* alt = "Max Altitude 39000 feet.";
  // The rows also fix how a text becomes a number. Spaces and tabs are skipped, even between
  // digits, so "1 6 0" is 160. A comma or a letter ends the number, so "150,9" is 150 and passes,
  // while "150.5" is refused. A text that does not start with a number passes as 0. An exponent
  // counts, so "2E2" is 200. A positive number too large for a double counts as above the limit, a
  // negative one as below it.
  const LimitRow rows[] = {
      {AircraftWindow::B737, Field::V1, "150", nullptr, "150"},
      {AircraftWindow::B737, Field::V1, "150.0", nullptr, "150.0"},
      {AircraftWindow::B737, Field::V1, "150.5", v1, "150"},
      {AircraftWindow::B737, Field::V1, "151", v1, "150"},
      {AircraftWindow::B737, Field::V1, "150,9", nullptr, "150,9"},
      {AircraftWindow::B737, Field::V1, "1 6 0", v1, "150"},
      {AircraftWindow::B737, Field::V1, "  160", v1, "150"},
      {AircraftWindow::B737, Field::V1, "\t160", v1, "150"},
      {AircraftWindow::B737, Field::V1, "2E2", v1, "150"},
      {AircraftWindow::B737, Field::V1, "1.5E2", nullptr, "1.5E2"},
      {AircraftWindow::B737, Field::V1, "160 knots", v1, "150"},
      {AircraftWindow::B737, Field::V1, "+151", v1, "150"},
      {AircraftWindow::B737, Field::V1, "", nullptr, ""},
      {AircraftWindow::B737, Field::V1, "abc", nullptr, "abc"},
      {AircraftWindow::B737, Field::V1, ",5", nullptr, ",5"},
      {AircraftWindow::B737, Field::V1, "-20", nullptr, "-20"},
      {AircraftWindow::B737, Field::V1, "0", nullptr, "0"},
      {AircraftWindow::B737, Field::V1, "-1E400", nullptr, "-1E400"},
      {AircraftWindow::B737, Field::V1, "1E400", v1, "150"},
      {AircraftWindow::B737, Field::V1, "1E999", v1, "150"},
      {AircraftWindow::B737, Field::V1, "E999", nullptr, "E999"},  // no digit before the E: 0
      {AircraftWindow::B737, Field::Vr, "156", "Max Vr speed: 155 Knt", "155"},
      {AircraftWindow::B737, Field::V2, "162", nullptr, "162"},
      {AircraftWindow::B737, Field::V2, "163", "Max V2 speed: 162 Knt", "162"},
      {AircraftWindow::B737, Field::Text4, "39000", nullptr, "39000"},
      {AircraftWindow::B737, Field::Text4, "39001", alt, "39000"},
      {AircraftWindow::B737, Field::Text4, "39000.01", alt, "39000"},
      {AircraftWindow::B737, Field::Text4, "FL350", nullptr, "FL350"},
      {AircraftWindow::A320, Field::V1, "145", "Max v1 speed: 140 Knt", "140"},
      {AircraftWindow::A320, Field::Vr, "154", "Max Vr speed: 153 Knt", "153"},
      {AircraftWindow::A320, Field::V2, "170", "Max V2 speed: 165 Knt", "165"},
      {AircraftWindow::A320, Field::Text4, "39500", alt, "39000"},
      {AircraftWindow::A300, Field::V1, "161", "Max v1 speed: 160 Knt", "160"},
      {AircraftWindow::A300, Field::Vr, "169", "Max Vr speed: 168 Knt", "168"},
      {AircraftWindow::A300, Field::V2, "176", "Max V2 speed: 175 Knt", "175"},
      {AircraftWindow::A300, Field::Text4, "37001", "Max Altitude 37000 feet.", "37000"},
      {AircraftWindow::CRJ, Field::V1, "136", "Max v1 speed: 135 Knt", "135"},
      {AircraftWindow::CRJ, Field::Vr, "151", "Max Vr speed: 150 Knt", "150"},
      {AircraftWindow::CRJ, Field::V2, "166", "Max V2 speed: 165 Knt", "165"},
      {AircraftWindow::CRJ, Field::Text4, "51000", nullptr, "51000"},
      {AircraftWindow::CRJ, Field::Text4, "51001", "Max Altitude 51000 feet.", "51000"},
      {AircraftWindow::CRJ, Field::Text4, "1E999", "Max Altitude 51000 feet.", "51000"},
      {AircraftWindow::CRJ, Field::Text4, "1E400", "Max Altitude 51000 feet.", "51000"},
      {AircraftWindow::B747, Field::V1, "152", "Max v1 speed: 151 Knt", "151"},
      {AircraftWindow::B747, Field::Vr, "176", "Max Vr speed: 175 Knt", "175"},
      {AircraftWindow::B747, Field::V2, "191", "Max V2 speed: 190 Knt", "190"},
      {AircraftWindow::B747, Field::Text4, "37001", "Max Altitude 37000 feet.", "37000"},
      {AircraftWindow::RJ85, Field::V1, "151", "Max v1 speed: 150 Knt", "150"},
      {AircraftWindow::RJ85, Field::Vr, "156", "Max Vr speed: 155 Knt", "155"},
      {AircraftWindow::RJ85, Field::V2, "163", "Max V2 speed: 162 Knt", "162"},
      {AircraftWindow::RJ85, Field::Text4, "37001", "Max Altitude 37000 feet.", "37000"},
  };
  for (const LimitRow& r : rows) {
    SCOPED_TRACE(std::string(Name(r.window)) + " " + std::string(FieldName(r.field)) + " \"" + r.typed + "\"");
    Window w(r.window);
    w.info.Write(r.field, "1");  // so that every typed text, the empty one too, is a change
    // Without this the setup write of "1" would stand in front of the expected writes below.
    w.ClearLog();
    w.info.Write(r.field, r.typed);
    EXPECT_EQ(w.info.Text(r.field), r.result);
    if (r.message) {
      EXPECT_EQ(w.sink.shown, (Messages{r.message}));
      // The refused text is logged too, because it is stored before the check. The limit's own
      // write follows, and its nested run adds neither a message nor a third entry.
      EXPECT_EQ(w.writes, (Writes{{r.field, r.typed}, {r.field, r.result}}));
    } else {
      EXPECT_TRUE(w.sink.shown.empty());
      // A single entry shows that a passing text is not written back in another form.
      EXPECT_EQ(w.writes, (Writes{{r.field, r.typed}}));
    }
  }
}

TEST(LimitValues, LimitTouchesNoOtherField) {
  Window w(AircraftWindow::B737);
  // Half-full tanks give the window a fuel and computed speeds, so that a limit touching another
  // field would have something to change. The 155 expected in V2 comes from here.
  for (Field field : {Field::Text8, Field::Text14, Field::Text9}) w.info.Write(field, "50");
  const std::string fuel = w.Fuel();
  w.ClearLog();
  w.info.Write(Field::Text4, "45000");
  w.info.Write(Field::V1, "200");
  // There is no lower limit, so a negative speed is stored without a message.
  w.info.Write(Field::Vr, "-5");
  EXPECT_EQ(w.Fuel(), fuel);
  EXPECT_EQ(w.info.Text(Field::V2), "155");
  // Messages appear in the order of the writes; the -5 adds none.
  EXPECT_EQ(w.sink.shown, (Messages{"Max Altitude 39000 feet.", "Max v1 speed: 150 Knt"}));
  EXPECT_EQ(w.writes, (Writes{{Field::Text4, "45000"},
                              {Field::Text4, "39000"},
                              {Field::V1, "200"},
                              {Field::V1, "150"},
                              {Field::Vr, "-5"}}));
}

TEST(LimitValues, DirectCallWithOtherLimitAndMessage) {
  // The operation takes its limit and message as given, not from the profile.
  Window w(AircraftWindow::B737);
  // Text2 has no change operation, so the 1000 stays in place until the direct call below.
  w.info.Write(Field::Text2, "1000");
  // The check takes the value from the field itself, so the text has to be stored before the call.
  EnforceUpperLimit(w.info, Field::Text2, 999, "too high");
  EXPECT_EQ(w.info.Text(Field::Text2), "999");
  EXPECT_EQ(w.sink.shown, (Messages{"too high"}));
  w.ClearLog();
  // The field now holds exactly 999. A second call must stay silent, which is also what ends the
  // nested run after a limit has been written.
  EnforceUpperLimit(w.info, Field::Text2, 999, "too high");
  EXPECT_TRUE(w.sink.shown.empty());
}

}  // namespace
}  // namespace tevaris::coretest
