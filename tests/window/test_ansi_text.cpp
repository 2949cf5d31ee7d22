/*
 * Checks the conversion between code page bytes and QString in both directions, and the flag that
 * tells whether encoding lost a character.
 */
#include <gtest/gtest.h>

#include <QString>

#include "compiler/window/AnsiText.h"

namespace tevaris {
namespace {

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Starts on the wrong value, so an encoder that leaves the flag alone fails the test.
  bool lossy = true;
  EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all), &lossy), all);
  EXPECT_FALSE(lossy);
}

TEST(Windows1252, DecodesTheSpecialsAndLatin1) {
  struct Case {
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"Z\xFCrich", "Zürich"},
      {"\x80 \x8A \x9F", "€ Š Ÿ"},
      {"\x93Quote\x94 \x96 \x85", "“Quote” – …"},
      {"\xA0\xE9\xFF", "\u00A0éÿ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeWindows1252(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
  }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  bool lossy = false;
  // One mark for a character outside the basic plane, not one for each half of it.
  EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a✓b😀c"), &lossy), "a?b?c");
  EXPECT_TRUE(lossy);
  // A question mark that was in the text is no loss, and the flag must go back to false after the
  // call before.
  EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("plain ?"), &lossy), "plain ?");
  EXPECT_FALSE(lossy);
}

}  // namespace
}  // namespace tevaris
