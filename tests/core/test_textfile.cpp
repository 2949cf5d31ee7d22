/*
 * Checks how text files are split into lines, how a file is found when its name differs from the
 * disk's in case or separators, and how letters of the Windows code page are capitalised and
 * turned into UTF-8. Most tests write exact bytes into a temporary folder and read them back;
 * ReadAll and ReadAllViews hold two forms of ReadLine to the same lines. The line length limit and
 * the working folder belong to the whole process, so the tests that change them put them back.
 * Where Windows does the matching or converting itself, the expectations differ or the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSupport.h"
#include "common/FileError.h"
#include "common/LetterCase.h"
#include "common/TextFile.h"
#include "common/Windows1252.h"
#include "tests/support/OddFiles.h"

namespace tevaris::coretest {
namespace {

// Goes by AtEnd and the throwing ReadLine, so AtEnd must turn true right after the last line. A
// FileError is not caught here and reaches the test.
std::vector<std::string> ReadAll(const std::string& path) {
  TextReader reader(path);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

// The same lines read as views; each view is checked before the next read.
std::vector<std::string> ReadAllViews(const std::string& path) {
  TextReader reader(path);
  std::vector<std::string> lines;
  // Each view is copied into a string of its own before the next read, so the result does not
  // depend on how long the reader keeps the bytes.
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  // This form tells the end by returning false, and must do so again when asked once more.
  EXPECT_FALSE(reader.ReadLine(line));
  return lines;
}

// One file's exact bytes and the lines they must give; name goes into the trace of a failure.
struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// A CR ends a line, an LF right after it belongs to the same line end, and an LF anywhere else is
// text: "a\n\rb" gives "a\n" and "b". A line end that closes the file opens no further line, so
// "\r" is one empty line.
TEST(TextReader, SplitsLinesAtCrAndCrLfOnly) {
  // The case with the NUL gives its lengths, 8 bytes with the line end and 6 without, because a
  // string made from the literal alone would stop at the NUL.
  const LinesCase cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR", "one\rtwo\r", {"one", "two"}},
      {"mixed", "one\rtwo\r\nthree\r", {"one", "two", "three"}},
      {"lone LF stays", "one\ntwo\r\nthree", {"one\ntwo", "three"}},
      {"LF before CR", "a\n\r\nb\r\n", {"a\n", "b"}},
      {"no final line end", "one\r\ntwo", {"one", "two"}},
      {"empty lines", "\r\n\r\rx\r\n", {"", "", "", "x"}},
      {"LF CR", "a\n\rb", {"a\n", "b"}},
      {"only CR", "\r", {""}},
      {"only LF", "\n", {"\n"}},
      {"high bytes and NUL", std::string("\xE9t\xE9\0x\xFF\r\n", 8), {std::string("\xE9t\xE9\0x\xFF", 6)}},
  };
  TempDir dir;
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / "file.txt").string();
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadAll(path), c.lines);
    EXPECT_EQ(ReadAllViews(path), c.lines);
  }
}

TEST(TextReader, CrLfSplitAcrossTheReadBuffer) {
  // A first line of these lengths puts its CR on the last byte of a buffer of any usual size, so
  // the LF comes with the next fill; lines longer than a buffer come whole as well.
  TempDir dir;
  const std::string path = (dir.path() / "long.txt").string();
  // A first line of n letters has its CR at offset n and its LF at n + 1. With 4095 the LF is the
  // first byte of a second fill of 4096; a reader that forgot the CR by then would give "\nb" as
  // the next line.
  for (std::size_t length : {511u, 1023u, 4095u, 8191u, 16383u, 32767u, 65534u, 65535u, 65536u, 131071u,
                             300000u}) {
    SCOPED_TRACE(length);
    const std::string first(length, 'a');
    WriteBytes(path, first + "\r\nb\r\n");
    EXPECT_EQ(ReadAll(path), (std::vector<std::string>{first, "b"}));
    EXPECT_EQ(ReadAllViews(path), (std::vector<std::string>{first, "b"}));
    // Here the LF is also the last byte of the file, and must not come back as a line of its own.
    WriteBytes(path, first + "\r\n");
    EXPECT_EQ(ReadAll(path), (std::vector<std::string>{first}));
    EXPECT_EQ(ReadAllViews(path), (std::vector<std::string>{first}));
  }
}

TEST(TextReader, ViewedLinesCrossingTheBufferComeWhole) {
  // Lines of many lengths, so that line ends fall on every position of the buffer.
  TempDir dir;
  const std::string path = (dir.path() / "many.txt").string();
  std::vector<std::string> lines;
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < 400000; ++i) {
    lines.push_back(std::string(i * 37 % 5003, static_cast<char>('a' + i % 26)));
    // Every third line ends in a bare CR. The lines hold letters only, so none begins with an LF
    // that would join that CR.
    bytes += lines.back() + (i % 3 == 0 ? "\r" : "\r\n");
  }
  WriteBytes(path, bytes);
  EXPECT_EQ(ReadAllViews(path), lines);
}

TEST(TextReader, LineLongerThanTheLimitIsAReadFailure) {
  // The limit outlives the readers, so the guard sets it back even when the test is left early.
  struct LimitGuard {
    ~LimitGuard() { SetLineLengthLimit(0); }
  } guard;
  SetLineLengthLimit(100000);
  TempDir dir;
  const std::string path = (dir.path() / "long.txt").string();
  // The limit counts the line without its line end: exactly 100000 bytes are still read, 100001
  // are not.
  const std::string longest(100000, 'x');
  WriteBytes(path, longest + "\r\n" + longest);
  EXPECT_EQ(ReadAll(path), (std::vector<std::string>{longest, longest}));
  // Too long, with or without a line end after it (an endless input has none).
  for (const std::string& end : {std::string("\r\n"), std::string()}) {
    // With an empty end the long line runs on into "last", and must fail with the same words.
    WriteBytes(path, "first\r\n" + longest + "y" + end + "last\r\n");
    TextReader reader(path);
    // The failure comes only with the read that meets the long line; the line before it is still
    // given.
    EXPECT_EQ(reader.ReadLine(), "first");
    try {
      reader.ReadLine();
      ADD_FAILURE() << "the long line was read";
    } catch (const FileError& error) {
      EXPECT_EQ(error.failure(), "A line could not be read");
      EXPECT_EQ(error.reason(), "The line is longer than 100000 bytes");
    }
  }
}

// The error's path keeps the caller's spelling, while its message shows the system's separators:
// off Windows "\missing.txt" appears as "/missing.txt".
TEST(TextReader, FailuresSayWhyWithTheSystemsSeparators) {
  TempDir dir;
  const std::string missing = dir.path().string() + "\\missing.txt";
  try {
    TextReader reader(missing);
    FAIL() << "a missing file was opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), missing);
#ifdef _WIN32
    const std::string shown = dir.path().string() + "\\missing.txt";
    EXPECT_FALSE(error.reason().empty());  // the system's message table's words
#else
    const std::string shown = dir.path().string() + "/missing.txt";
    EXPECT_EQ(error.reason(), "No such file or directory");
#endif
    EXPECT_EQ(error.message(),
              "The file could not be opened for reading:\n" + shown + "\n" + error.reason());
  }
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer comes. Each try therefore runs under
// EndsWithinASecond, which frees a stuck reader by opening the writing end, so a fault shows as a
// failed test and not as a hang.
TEST(TextReader, OnlyRegularFilesAreOpenedAndNothingIsWaitedOn) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo.txt";
  ASSERT_TRUE(oddfiles::MakeFifo(fifo));
  const int socket = oddfiles::MakeSocket(dir.path() / "socket.txt");
  ASSERT_GE(socket, 0);
  fs::create_directory(dir.path() / "folder.txt");
  WriteBytes(dir.path() / "plain.txt", "plain\r\n");
  const struct {
    const char* name;
    fs::path link;  // a symbolic link to it is refused the same way
    const char* reason;
  } rows[] = {{"fifo.txt", "fifo.lnk", "Is a FIFO, not a file"},
              {"socket.txt", "socket.lnk", "Is a socket, not a file"},
              {"/dev/zero", "zero.lnk", "Is a device, not a file"},
              {"folder.txt", "folder.lnk", "Is a folder, not a file"}};
  for (const auto& row : rows) {
    // /dev/zero is taken as it stands; the other names are those made in the temporary folder.
    const fs::path target = fs::path(row.name).is_absolute() ? fs::path(row.name) : dir.path() / row.name;
    fs::create_symlink(target, dir.path() / row.link);
    for (const fs::path& path : {target, dir.path() / row.link}) {
      SCOPED_TRACE(path.string());
      const bool inTime = oddfiles::EndsWithinASecond(fifo, [&] {
        try {
          TextReader reader(path.string());
          ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
          EXPECT_EQ(error.failure(), "The file could not be opened for reading");
          EXPECT_EQ(error.reason(), row.reason);
        }
      });
      EXPECT_TRUE(inTime) << "the reader waited";
    }
  }
  close(socket);
  // The refusal goes by what a link leads to, not by its being a link. The target is relative, so
  // it is looked up from the folder that holds the link.
  fs::create_symlink("plain.txt", dir.path() / "plain.lnk");
  EXPECT_EQ(ReadAll((dir.path() / "plain.lnk").string()), std::vector<std::string>{"plain"});
}
#endif

// At the end ReadLine() throws, while ReadLine(line) returns false and empties its argument, so
// old text cannot pass for a line.
TEST(TextReader, EmptyFileIsAtEndAndReadingThrows) {
  TempDir dir;
  const std::string path = (dir.path() / "empty.txt").string();
  WriteBytes(path, "");
  TextReader reader(path);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_THROW(reader.ReadLine(), FileError);
  std::string line = "old";
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
}

TEST(TextReader, ReadingPastTheLastLineThrows) {
  TempDir dir;
  const std::string path = (dir.path() / "one.txt").string();
  WriteBytes(path, "only\r\n");
  TextReader reader(path);
  EXPECT_EQ(reader.ReadLine(), "only");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_THROW(reader.ReadLine(), FileError);
}

// Both failures come from the constructor, so no reader ever exists for such a path.
TEST(TextReader, MissingFileOrFolderThrowsFileError) {
  TempDir dir;
  EXPECT_THROW(TextReader((dir.path() / "missing.txt").string()), FileError);
  EXPECT_THROW(TextReader(dir.path().string()), FileError);  // a folder is no file
  try {
    TextReader reader((dir.path() / "missing.txt").string());
    FAIL();
  } catch (const FileError& error) {
    EXPECT_NE(error.path().find("missing.txt"), std::string::npos);
  }
}

TEST(TextReader, NamesMatchWithoutRegardToCaseAndBackslashSeparates) {
  TempDir dir;
  WriteBytes(dir.path() / "lib" / "Tevaris.abl", "head\r\n");
  WriteBytes(dir.path() / "tevaris.flt", "flight\r\n");
  const std::string root = dir.path().string();

  struct Case {
    std::string path;
    const char* firstLine;
  } cases[] = {
      {root + "/lib\\tevaris.abl", "head"},
      {root + "/lib\\Tevaris.abl", "head"},
      {root + "/LIB/TEVARIS.ABL", "head"},
      {root + "\\lib\\tevaris.abl", "head"},
      {root + "/Tevaris.FLT", "flight"},
      {root + "\\Tevaris.FLT", "flight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TextReader reader(c.path);
    EXPECT_EQ(reader.ReadLine(), c.firstLine);
  }
#ifdef _WIN32
  // The file system matches the case there; only the separators change.
  EXPECT_EQ(NativePath(root + "/lib\\tevaris.abl"), root + "\\lib\\tevaris.abl");
#else
  EXPECT_EQ(NativePath(root + "/lib\\tevaris.abl"), root + "/lib/Tevaris.abl");
  // Each part takes the spelling found on disk, and a separator at the end is kept.
  EXPECT_EQ(NativePath(root + "\\LIB\\"), root + "/lib/");
#endif
  EXPECT_TRUE(FileExists(root + "/LIB\\tevaris.ABL"));
  EXPECT_FALSE(FileExists(root + "/lib\\missing.abl"));
}

TEST(TextReader, RelativeNamesFromTheWorkingFolder) {
  TempDir dir;
  WriteBytes(dir.path() / "lib" / "Tevaris.abl", "head\r\n");
  // The working folder is set back before the expectations. A FileError is swallowed so that it
  // cannot skip this step; it then shows as an empty line, which is not "head".
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  std::string line;
  try {
    line = TextReader("lib\\tevaris.abl").ReadLine();
  } catch (const FileError&) {
  }
  const bool exists = FileExists("LIB\\TEVARIS.ABL");
  fs::current_path(previous);
  EXPECT_EQ(line, "head");
  EXPECT_TRUE(exists);
}

// Matching without regard to case is only the second choice: a name that exists exactly as given
// must win.
TEST(TextReader, ExactCaseWinsWhenBothSpellingsExist) {
#ifdef _WIN32
  GTEST_SKIP() << "two spellings of one name are one file on Windows";
#endif
  TempDir dir;
  WriteBytes(dir.path() / "Plan.pln", "upper\r\n");
  WriteBytes(dir.path() / "plan.pln", "lower\r\n");
  EXPECT_EQ(TextReader((dir.path() / "plan.pln").string()).ReadLine(), "lower");
  EXPECT_EQ(TextReader((dir.path() / "Plan.pln").string()).ReadLine(), "upper");
}

TEST(LetterCase, CodePageLettersHaveTheirCapitals) {
  std::string lower, upper;
  // In both ranges a capital lies 32 below its letter: 0xE9 gives 0xC9. The byte 0xF7 is the
  // division sign and 0xD7 the multiplication sign, so that pair is left out.
  for (int c = 'a'; c <= 'z'; ++c) {
    lower += static_cast<char>(c);
    upper += static_cast<char>(c - 32);
  }
  for (int c = 0xE0; c <= 0xFE; ++c) {
    if (c == 0xF7) continue;
    lower += static_cast<char>(c);
    upper += static_cast<char>(c - 32);
  }
  lower += "\x9A\x9C\x9E\xFF";  // š œ ž ÿ
  // These capitals do not follow the rule of 32: the first three lie 16 below their letters, and
  // 0x9F lies 96 below 0xFF.
  upper += "\x8A\x8C\x8E\x9F";
  EXPECT_EQ(UpperCase(lower), upper);
  EXPECT_EQ(UpperCase(upper), upper);
  EXPECT_TRUE(EqualNoCase(lower, upper));
#ifdef _WIN32
  GTEST_SKIP() << "the bytes without a capital follow the system's own mapping there";
#endif
  // Every other byte has no capital: ß, µ, ÷ and the rest stay as they are.
  std::string others;
  for (int c = 0; c < 256; ++c) {
    if (lower.find(static_cast<char>(c)) == std::string::npos) others += static_cast<char>(c);
  }
  // 26 letters, the 30 from 0xE0 to 0xFE without 0xF7, and the 4 single ones leave 196 bytes, the
  // capitals among them.
  EXPECT_EQ(others.size(), 256u - 26 - 30 - 4);
  EXPECT_EQ(UpperCase(others), others);
  // These two lie 32 apart as a capital and its letter would, yet are no pair.
  EXPECT_FALSE(EqualNoCase("\xDF", "\xFF"));
  EXPECT_FALSE(EqualNoCase("\xF7", "\xD7"));
  EXPECT_FALSE(EqualNoCase("a", "ab"));
}

TEST(Windows1252, EveryByteToUtf8AndBack) {
  std::string all;
  // Every byte must survive, also one the code page leaves undefined: 0x81 becomes U+0081 and
  // comes back.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
  EXPECT_EQ(Windows1252ToUtf8("\x80\x81\x9F\xE9\xFF"), "\u20ac\u0081\u0178\u00e9\u00ff");
  // No UTF-8, or characters the code page cannot hold: no value.
  for (const char* bad : {"\xE9", "\xC3", "\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "\xC3\xA9\xC3", "\u03a9", "\U0001F600"}) {
    // The list holds cut sequences, a lone continuation byte, overlong forms, a surrogate and a
    // value above U+10FFFF; the last two are good UTF-8 without a place in the code page. One bad
    // character voids the whole text.
    EXPECT_EQ(Utf8ToWindows1252(bad), std::nullopt) << ::testing::PrintToString(std::string(bad));
  }
}

TEST(TextFile, CodePageNamesAreUtf8OnDisk) {
#ifdef _WIN32
  GTEST_SKIP() << "the system converts names there";
#endif
  TempDir dir;
  const std::string root = dir.path().string();
  WriteBytes(dir.path() / OnDisk("\u00e9t\u00e9.pln"), "summer\r\n");
  WriteBytes(dir.path() / OnDisk("Jos\u00e9") / "Flight Simulator Files" / "Tevaris.FLT",
             "flight\r\n");
  WriteBytes(dir.path() / "raw\xE9", "raw\r\n");  // no UTF-8: matched as its bytes
  // Parts found on disk take its spelling. Parts not found are only converted, so "\xC9T\xC9"
  // under the missing folder keeps its capitals in UTF-8.
  const struct {
    std::string path;
    std::string native;
  } cases[] = {
      {root + "/\xE9t\xE9.pln", root + "/\u00e9t\u00e9.pln"},
      {root + "\\\xC9T\xC9.PLN", root + "/\u00e9t\u00e9.pln"},
      {root + "\\JOS\xC9\\flight simulator files\\TEVARIS.flt",
       root + "/Jos\u00e9/Flight Simulator Files/Tevaris.FLT"},
      {root + "\\jos\xE9\\", root + "/Jos\u00e9/"},
      {root + "/RAW\xC9", root + "/raw\xE9"},
      {root + "/Z\xFCrich to Milan.flt", root + "/Z\u00fcrich to Milan.flt"},  // not there yet
      {root + "/missing\\\xC9T\xC9\\\x80\x81", root + "/missing/\u00c9T\u00c9/\u20ac\u0081"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(NativePath(c.path), c.native);
  }
  EXPECT_TRUE(FileExists(root + "\\JOS\xC9\\FLIGHT SIMULATOR FILES\\tevaris.flt"));
  EXPECT_FALSE(FileExists(root + "\\JOSE\\FLIGHT SIMULATOR FILES\\tevaris.flt"));
  EXPECT_EQ(TextReader(root + "/\xC9T\xC9.pln").ReadLine(), "summer");

  // A file written under a name of the code page gets that name in UTF-8.
  TextWriter writer(root + "\\Z\xFCrich to Milan.flt");
  writer.WriteLine("written");
  writer.Commit();
  EXPECT_TRUE(fs::exists(dir.path() / OnDisk("Z\u00fcrich to Milan.flt")));
  EXPECT_EQ(TextReader(root + "/Z\xDCRICH TO MILAN.FLT").ReadLine(), "written");
}

}  // namespace
}  // namespace tevaris::coretest
