/*
 * Turns raw fuzzer bytes into files, field edits and options, runs the program's own reading,
 * loading and compiling code on them, and aborts the process as soon as a stated rule does not
 * hold. RunTarget picks one of four targets by name. The load and compile targets take the first
 * byte as a set of switches and split the rest into parts, which they write into a folder emptied
 * for each input. The decimal sign and the saved flight folder are settings shared by the process,
 * so each run sets them before it loads anything.
 */
#include "fuzz/FuzzInputs.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>

#include "common/FileError.h"
#include "common/FleetTitles.h"
#include "common/MatchKeyLine.h"
#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/SafeName.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "common/Windows1252.h"
#include "compiler/AircraftProfile.h"
#include "compiler/Compile.h"
#include "compiler/FlightInfo.h"
#include "compiler/FlightLoader.h"

namespace tevaris::fuzz {
namespace {

namespace fs = std::filesystem;

// Unprintable bytes are shown as hex, a CR as \x0d, so the report stays on one line whatever the
// input holds. The detail is cut at 200 bytes. The abort is what makes the fuzzer count the input
// as a failure.
[[noreturn]] void Broken(const char* what, std::string_view detail = {}) {
  std::string shown;
  for (const char c : detail.substr(0, 200)) {
    char escaped[8];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  std::fprintf(stderr, "fuzz invariant broken: %s [%s]\n", what, shown.c_str());
  std::fflush(stderr);
  std::abort();
}

void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) Broken(what, detail);
}

// One folder per process, emptied for every input.
class Sandbox {
 public:
  // The random name keeps fuzzers that run side by side out of each other's folder. Nothing is
  // created on disk until Fresh is called.
  Sandbox() {
    std::random_device seed;
    std::mt19937_64 random(
        seed() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    root_ = fs::temp_directory_path() / ("tevaris-fuzz-" + std::to_string(random()));
  }
  // The error code form drops a failed removal instead of throwing out of the destructor. An abort
  // skips this destructor, so the files of a failing input stay for inspection.
  ~Sandbox() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Files of the previous input are gone after this call, so a target calls it once and builds its
  // paths from the result.
  const fs::path& Fresh() {
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_);
    return root_;
  }

 private:
  fs::path root_;
};

const fs::path& FreshSandbox() {
  static Sandbox sandbox;
  return sandbox.Fresh();
}

// Binary mode keeps CR and LF bytes as given on each platform; the line rules under test depend on
// them.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out), "sandbox file written", path.string());
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also shows
// that the file exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name of the code page as the system holds it on disk: in UTF-8 except on Windows, where the
// system converts the name itself.
fs::path SystemName(const std::string& name) {
#ifdef _WIN32
  return fs::path(name);
#else
  return fs::path(Windows1252ToUtf8(name));
#endif
}

// Subfolders are passed over and not entered, which lets FuzzCompile list the working folder
// without counting lib.
std::set<fs::path> FileNames(const fs::path& folder) {
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename());
  }
  return names;
}

std::string Slash(const fs::path& folder) {
  return folder.string() + static_cast<char>(fs::path::preferred_separator);
}

class RecordedMessages : public MessageSink {
 public:
  void Show(std::string_view text) override {
    ++count;
    // Stops a loop that reports without end: 99,999 messages pass and the next one aborts.
    Check(count < 100000, "a bounded number of messages");
    last.assign(text);
  }
  std::size_t count = 0;
  std::string last;
};

class RecordedHost : public CompileHost {
 public:
  void ReturnToMainWindow() override { ++returns; }
  int returns = 0;
};

// The plan name the load will look for: the line after the last "[GPS" line, as the load reads it.
std::optional<std::string> PlanNameOf(std::string_view savedFlight, std::string_view folder) {
  std::optional<std::string> name;
  std::size_t pos = 0;
  // Reads one line from pos, ended by CR, CR LF or the end of the bytes. A lone LF stays inside
  // the line, and a CR at the very end starts no further empty line. So "A\r\nB\r" gives A and B.
  auto next = [&](std::string& line) {
    if (pos >= savedFlight.size()) return false;
    const std::size_t cr = savedFlight.find('\r', pos);
    const std::size_t end = cr == std::string_view::npos ? savedFlight.size() : cr;
    line.assign(savedFlight.substr(pos, end - pos));
    pos = end + 1;
    if (cr != std::string_view::npos && pos < savedFlight.size() && savedFlight[pos] == '\n') ++pos;
    return true;
  };
  std::string line;
  while (next(line)) {
    if (MatchKeyLine(line, "[GPS")) {
      // A "[GPS" that is the last line has no name after it, so the name found earlier stands.
      if (!next(line)) return name;
      // The line after the key is used up as a name and is not itself tested as a key. A later
      // pair replaces this name.
      name = PlanNameFromLine(line, folder);
    }
  }
  return name;
}

// A plan name the sandbox can hold as one file beside the saved flight.
bool PlainFileName(std::string_view name) {
  // The limit covers the suffix too: a plan name of 96 bytes plus ".pln" just fits.
  if (name.size() > 100 || !StaysInsideFolder(name)) return false;
  for (char c : name) {
    // The separators of both platforms and the colon are refused everywhere, so an input gives the
    // same kind of file on each system.
    if (c == '\0' || c == '\\' || c == '/' || c == ':' || c == '\r' || c == '\n') return false;
  }
  return true;
}

// Writes the plan under the name the saved flight gives it, when that name is a plain file name.
// A name with a NUL byte gets the plan under the name the system would cut it to, so that a
// program opening the cut name finds a file there. Returns the file written, if any.
std::optional<fs::path> WritePlan(const fs::path& folder, std::string_view savedFlight,
                                  std::string_view plan) {
  const std::optional<std::string> name = PlanNameOf(savedFlight, Slash(folder));
  if (!name) return std::nullopt;
  std::string file = *name + ".pln";
  if (const std::size_t nul = name->find('\0'); nul != std::string::npos) {
    // The suffix would stand after the NUL, so it is cut off as well: "AB", NUL, "C" leads to a
    // file "AB" and not "AB.pln".
    file = name->substr(0, nul);
    // The cut name must not overwrite the saved flight that the target has just written.
    if (file.empty() || file == SavedFlightFileName) return std::nullopt;
  }
  if (!PlainFileName(file)) return std::nullopt;
  const fs::path written = folder / SystemName(file);
  std::ofstream out(written, std::ios::binary);
  out.write(plan.data(), static_cast<std::streamsize>(plan.size()));
  // The name comes from the input and the system may refuse it, so a failed write means no plan
  // file and is not a broken rule.
  if (!out) return std::nullopt;
  return written;
}

const AircraftProfile& ProfileOf(unsigned char selector) {
  // The low three bits give 0 to 7, and the remainder folds 6 and 7 onto the first two windows.
  return ProfileFor(static_cast<AircraftWindow>((selector & 0x07) % 6));
}

// Edits typed into the fields: CR-separated, each a field number byte and the text.
void ApplyEdits(FlightInfo& info, std::string_view edits) {
  std::size_t pos = 0;
  while (pos < edits.size()) {
    std::size_t end = edits.find('\r', pos);
    if (end == std::string_view::npos) end = edits.size();
    const std::string_view edit = edits.substr(pos, end - pos);
    pos = end + 1;
    if (edit.empty()) continue;
    // The remainder makes each byte a valid field number, so the fuzzer wastes no input on numbers
    // out of range. A field byte with no text after it writes an empty text.
    const Field field = static_cast<Field>(static_cast<unsigned char>(edit[0]) % FieldCount);
    if (!info.HasField(field)) continue;
    info.Write(field, edit.substr(1));
  }
}

// Every change of the altitude and of a speed is held at or below the aircraft's limit.
void CheckLimits(const FlightInfo& info) {
  const AircraftProfile& p = info.Profile();
  const std::array<std::pair<Field, int>, 4> limits{{{Field::Text4, p.MaxAltitude},
                                                     {Field::V1, p.MaxV1},
                                                     {Field::Vr, p.MaxVr},
                                                     {Field::V2, p.MaxV2}}};
  for (const auto& [field, limit] : limits) {
    Check(!(ReadLeadingNumber(info.Text(field)) > limit), "field held at its limit",
          info.Text(field));
  }
}

// Leaving the scope sets the period again, whatever was set before, so scopes must not be nested.
// It also does so when an exception ends the target.
struct DecimalSignScope {
  explicit DecimalSignScope(bool comma) { SetDecimalSign(comma ? "," : "."); }
  ~DecimalSignScope() { SetDecimalSign("."); }
};

std::vector<std::string> FieldTexts(const FlightInfo& info) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < FieldCount; ++i) texts.push_back(info.Text(static_cast<Field>(i)));
  return texts;
}

// No temporary file of a writer is left behind. The plan, which the input may name like one, is
// the harness's own file.
void CheckNoTempFiles(const fs::path& root, const std::optional<fs::path>& plan) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (plan && entry.path() == *plan) continue;
    const std::string name = entry.path().filename().string();
    // A writer's file starts with a dot and ends in ".tmp" with something between: ".a.tmp"
    // counts, ".tmp" alone does not.
    Check(!(name.size() > 4 && name.front() == '.' && name.substr(name.size() - 4) == ".tmp"),
          "no temporary file left", name);
  }
}

}  // namespace

// Returns exactly count parts. Input with too few separators is filled up with empty parts, and
// the last part keeps any separators left over: for a count of 3, two parts come back as those two
// and an empty one.
std::vector<std::string> SplitParts(std::string_view bytes, std::size_t count) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (parts.size() + 1 < count) {
    const std::size_t sep = bytes.find(kPartSeparator, pos);
    if (sep == std::string_view::npos) break;
    parts.emplace_back(bytes.substr(pos, sep - pos));
    pos = sep + kPartSeparator.size();
  }
  if (pos <= bytes.size()) parts.emplace_back(bytes.substr(pos));
  parts.resize(count);
  return parts;
}

// Builds input that the load and compile targets take apart again. A part before the last must not
// contain the separator, or it would be split there.
std::string PackParts(unsigned char selector, const std::vector<std::string>& parts) {
  std::string bytes(1, static_cast<char>(selector));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes += kPartSeparator;
    bytes += parts[i];
  }
  return bytes;
}

void FuzzLineReader(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path& root = FreshSandbox();
  const fs::path input = root / "input.txt";
  WriteBytes(input, bytes);

  std::vector<std::string> lines;
  {
    TextReader reader(input.string());
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    Check(reader.AtEnd(), "reader at its end after the last line");
  }
  // A line never holds a CR, and the lines with their end marks are the file again.
  std::size_t pos = 0;
  for (const std::string& line : lines) {
    Check(line.find('\r') == std::string::npos, "no CR inside a line", line);
    Check(bytes.compare(pos, line.size(), line) == 0, "line bytes as in the file", line);
    pos += line.size();
    // Steps over the end mark. For "a\r\nb" pos goes 1, 2, 3 and then 4 after the last line, which
    // needs no mark.
    if (pos < bytes.size()) {
      Check(bytes[pos] == '\r', "a line ends at CR");
      ++pos;
      if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
  }
  Check(pos == bytes.size(), "the lines cover the file");

  // Written and read back, the lines are the same; the file holds them each with CR LF.
  const fs::path output = root / "output.txt";
  {
    TextWriter writer(output.string());
    for (const std::string& line : lines) writer.WriteLine(line);
    writer.Commit();
  }
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  Check(ReadBytes(output) == expected, "written file holds each line with CR LF");
  // A line may itself begin with LF: "\r\n\nA" is an empty line and then "\nA". It survives the
  // round trip because just one LF is taken after a CR.
  TextReader back(output.string());
  std::string line;
  for (const std::string& original : lines) {
    Check(back.ReadLine(line) && line == original, "line read back", original);
  }
  Check(!back.ReadLine(line), "no extra line read back");
}

void FuzzNumberText(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool comma : {false, true}) {
    DecimalSignScope scope(comma);
    const double value = ReadLeadingNumber(text);
    Check(!std::isnan(value), "a leading number is never NaN", text);
    const std::string written = NumberText(value);
    Check(written.empty() == IsBeyondRange(value), "only a non-finite number has no text", text);
    if (!written.empty()) {
      const std::optional<double> back = ReadNumberText(written);
      Check(back.has_value(), "a number text reads back", written);
      // Compared as text and not as a value, since a text with fewer digits than the double would
      // read back as a slightly different number.
      Check(NumberText(*back) == written, "a number text is stable", written);
    }
    if (const std::optional<double> exact = ReadNumberText(text)) {
      Check(std::isfinite(*exact) || IsBeyondRange(*exact), "a read number is a number", text);
      if (!comma)
        Check(ReadLeadingNumber(text) == *exact, "number text read as leading number", text);
    }
  }
}

// The first byte holds the profile in its low three bits, the decimal comma in 0x40 and a second
// load in 0x80. The parts are the saved flight, the plan and the edits.
void FuzzLoad(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const unsigned char selector = data[0];
  const std::vector<std::string> parts =
      SplitParts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 3);
  const fs::path folder = FreshSandbox() / "Flight Simulator Files";
  fs::create_directories(folder);
  WriteBytes(folder / SavedFlightFileName, parts[0]);
  const std::optional<fs::path> planFile = WritePlan(folder, parts[0], parts[1]);

  DecimalSignScope scope((selector & 0x40) != 0);
  SetSavedFlightFolder(Slash(folder));
  RecordedMessages messages;
  FlightInfo info(ProfileOf(selector), messages);
  const bool loaded = LoadFlight(info, LoadKind::WindowLoad);
  // Holds for a failed load as well: it must tell the user something.
  Check(messages.count > 0, "the load reports its end");
  if (loaded) {
    const std::string& plan = info.Text(Field::Text1);
    Check(messages.last == "Flight Plan " + plan + " Loaded", "loaded message");
    // A plan name with a separator points elsewhere than a plain file in this folder, so the check
    // does not apply to it.
    if (plan.find_first_of("\\/") == std::string::npos) {
      Check(FileNames(folder).count(SystemName(plan + ".pln")) == 1,
            "the plan read is the one named", plan);
    }
  }
  CheckLimits(info);
  ApplyEdits(info, parts[2]);
  CheckLimits(info);
  if (selector & 0x80) {
    // Loads the same files again over the edited fields; the limits must hold from that state too.
    LoadFlight(info, LoadKind::Reload);
    CheckLimits(info);
  }
  CheckNoTempFiles(folder, planFile);
}

// The parts are the saved flight, the plan, the script head, the script tail and the edits. The
// compile runs even when the load has failed, so it also meets fields that are only partly filled.
void FuzzCompile(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const unsigned char selector = data[0];
  const std::vector<std::string> parts =
      SplitParts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 5);
  const fs::path root = FreshSandbox();
  const fs::path folder = root / "Flight Simulator Files";
  const fs::path work = root / "work";
  fs::create_directories(folder);
  fs::create_directories(work / "lib");
  WriteBytes(folder / SavedFlightFileName, parts[0]);
  const std::optional<fs::path> planFile = WritePlan(folder, parts[0], parts[1]);
  WriteBytes(work / "lib" / "Tevaris.abl", parts[2]);
  WriteBytes(work / "lib" / "Tevaris2.abl", parts[3]);

  DecimalSignScope scope((selector & 0x40) != 0);
  SetSavedFlightFolder(Slash(folder));
  RecordedMessages messages;
  FlightInfo info(ProfileOf(selector), messages);
  LoadFlight(info, LoadKind::WindowLoad);
  // The index is computed as in ProfileOf, so the title and the profile use the same number.
  // Without this bit the title is left as the load set it, which lets the refusal be reached.
  if (selector & 0x20) info.Write(Field::Combo1, FleetTitles[(selector & 0x07) % 6].title);
  info.SetTicked(Option::Check1, !(selector & 0x08));
  info.SetTicked(Option::Check4, selector & 0x10);
  info.SetTicked(Option::Check2, !(selector & 0x80));
  info.SetTicked(Option::Check3, !(selector & 0x80));
  ApplyEdits(info, parts[4]);

  // Taken after the edits, so that a difference later can come only from the compile.
  const std::vector<std::string> before = FieldTexts(info);
  RecordedHost host;
  // Stays empty when a FileError ends the compile. Empty equals neither result below, so in that
  // case the main window must not have been asked for.
  std::optional<CompileResult> result;
  try {
    result = CompileAdventure(info, work.string(), host);
  } catch (const FileError&) {
    // The program ends with the report; every output is the old file or the new one.
  }
  Check(FieldTexts(info) == before, "the compile changes no field");
  Check(ReadBytes(folder / SavedFlightFileName) == parts[0], "the saved flight is never written");
  Check(ReadBytes(work / "lib" / "Tevaris.abl") == parts[2], "the script head is never written");
  Check(ReadBytes(work / "lib" / "Tevaris2.abl") == parts[3], "the script tail is never written");
  Check((host.returns == 1) == (result == CompileResult::NotFleet),
        "main window shown on a refused title");
  if (result == CompileResult::Compiled) {
    const std::string& plan = info.Text(Field::Text1);
    Check(messages.last == CompiledMessage, "compiled message");
    // Each output under its own name, and nothing else written.
    if (plan.find_first_of("\\/") == std::string::npos) {
      // The sets must be equal, so an extra file fails the check just as an absent one does.
      Check(FileNames(work) ==
                std::set<fs::path>{SystemName(plan + ".flt"), SystemName(plan + ".pln")},
            "the compiled flight and the plan copy in the working folder", plan);
      Check(FileNames(work / "lib") ==
                std::set<fs::path>{"Tevaris.abl", "Tevaris2.abl", SystemName(plan + ".abl")},
            "the adventure script beside the library", plan);
    }
  }
  CheckNoTempFiles(root, planFile);
}

void RunTarget(std::string_view target, const std::uint8_t* data, std::size_t size) {
  if (target == "line_reader") {
    FuzzLineReader(data, size);
  } else if (target == "number_text") {
    FuzzNumberText(data, size);
  } else if (target == "load") {
    FuzzLoad(data, size);
  } else if (target == "compile") {
    FuzzCompile(data, size);
  } else {
    // A mistyped target name aborts, as a quiet return would look like a run that passed.
    Broken("unknown fuzz target", target);
  }
}

}  // namespace tevaris::fuzz
