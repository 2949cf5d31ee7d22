/*
 * Gives compile tests a temporary saved-flights folder and working folder, a filled-in aircraft
 * window and helpers to run the compile and inspect its files. SetUp writes the two script library
 * files, stores the saved folder and fills a B737 window; the saved flight and plan are left to
 * the test. Messages and the return to the main window go into one log, so their order can be
 * checked. Setting a field clears that log, so it holds what came after the last change.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/FileError.h"
#include "common/Messages.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/AircraftProfile.h"
#include "compiler/Compile.h"
#include "compiler/FlightInfo.h"
#include "tests/support/OnDisk.h"

namespace tevaris::testing {

namespace fs = std::filesystem;

// Lines joined with CR LF after each, as the compile writes them.
inline std::string Crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
// For lists put together at run time. An empty list gives an empty text, and the last line gets
// its CR LF too.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Makes missing parent folders first. A failed ASSERT returns from this function but not from the
// calling test, which goes on with the failure recorded.
inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

using testsupport::OnDisk;

// A missing file reads as an empty string, so a test that must tell the two apart has to check
// that the file exists.
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every regular file under root with its bytes, by path relative to root.
using Tree = std::map<std::string, std::string>;
// Taken before and after a compile, two trees show each added, removed or changed file. Paths use
// "/" on every platform, as in "lib/Tevaris.abl"; empty folders leave no entry.
inline Tree Snapshot(const fs::path& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      tree[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    }
  }
  return tree;
}

// Files that look like a writer's temporary file.
inline std::vector<std::string> TempFiles(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".tmp") found.push_back(entry.path().string());
  }
  return found;
}

class RecordingSink : public MessageSink {
 public:
  // Keeps a reference, so the log must outlive the sink. The text is copied, since a string_view
  // may end with the call.
  explicit RecordingSink(std::vector<std::string>& log) : log_(log) {}
  void Show(std::string_view text) override { log_.emplace_back(text); }

 private:
  std::vector<std::string>& log_;
};

class RecordingHost : public CompileHost {
 public:
  explicit RecordingHost(std::vector<std::string>& log) : log_(log) {}
  // A marker in the same log as the messages shows whether the return came before or after them.
  void ReturnToMainWindow() override { log_.emplace_back("<main window>"); }

 private:
  std::vector<std::string>& log_;
};

// A saved-flights folder and a working folder with its lib, in a fresh temp folder, and a window
// of one aircraft whose values the test sets.
class CompileFixture : public ::testing::Test {
 public:
  static constexpr const char* kPlan = "EDDF to LIRF";
  static constexpr const char* kHead = "// head\r\nVar nV1;\r\n";
  static constexpr const char* kTail = "Main\r\nEndMain\r\n";

  void SetUp() override {
    // Drawn once per process, while the counter rises with each test. Test processes running side
    // by side thus get different folders with high probability.
    static const unsigned run = std::random_device{}();
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("tevaris_compile_" + std::to_string(run) + "_" + std::to_string(counter++));
    fs::remove_all(root_);
    saved_ = root_ / "Flight Simulator Files";
    work_ = root_ / "work";
    fs::create_directories(saved_);
    fs::create_directories(work_ / "lib");
    WriteBytes(work_ / "lib" / "Tevaris.abl", kHead);
    WriteBytes(work_ / "lib" / "Tevaris2.abl", kTail);
    UseSavedFolder(saved_);
    UseWindow(AircraftWindow::B737);
  }

  void TearDown() override {
    SetFileFaultHook(nullptr);
    std::error_code ec;
    // Gives back the rights a test may have taken from the plan. The error_code forms keep a
    // missing plan or a failed removal from throwing.
    fs::permissions(PlanFile(), fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }

  // The saved-flights folder as the settings file holds it: the folder and a "\".
  void UseSavedFolder(const fs::path& folder) {
    // The "\" is added on every platform, because it belongs to the stored form and not to the
    // path on disk.
    savedFolder_ = folder.string() + "\\";
    SetSavedFlightFolder(savedFolder_);
  }

  // A fresh window of the aircraft with every field filled in, all options ticked.
  void UseWindow(AircraftWindow window) {
    // Replaces the earlier window, so a reference got from Info() before this call is no longer
    // valid.
    info_ = std::make_unique<FlightInfo>(ProfileFor(window), sink_);
    info_->Write(Field::Text1, kPlan);
    info_->Write(Field::Combo1, ProfileFor(window).title);
    info_->Write(Field::Text3, "IFR");
    info_->Write(Field::Text6, "Frankfurt/Main");  // 14 characters
    info_->Write(Field::Text7, "Athens");          // 6 characters
    info_->Write(Field::Text14, "55.5");
    // Not every aircraft's window has these fields; the check for Text8 stands for Text9 as well.
    if (info_->HasField(Field::Text8)) {
      info_->Write(Field::Text8, "");
      info_->Write(Field::Text9, "40");
    }
    info_->Write(Field::Text4, "35000");
    info_->Write(Field::V1, "140");
    info_->Write(Field::Vr, "145");
    info_->Write(Field::V2, "150");
    // Filling in fields can show messages of its own, which must not mix with those of the
    // compile.
    log_.clear();
  }

  FlightInfo& Info() { return *info_; }
  // Also drops everything logged so far, so check earlier messages before calling it.
  void Set(Field field, std::string_view text) {
    info_->Write(field, text);
    log_.clear();
  }

  std::string WorkingFolder() const { return work_.string(); }
  fs::path SavedFlightFile() const { return saved_ / "Tevaris.FLT"; }
  fs::path PlanFile() const { return saved_ / (std::string(kPlan) + ".pln"); }
  fs::path CompiledFile() const { return work_ / (std::string(kPlan) + ".flt"); }
  fs::path PlanCopyFile() const { return work_ / (std::string(kPlan) + ".pln"); }
  fs::path Lib() const { return work_ / "lib"; }
  fs::path ScriptFile() const { return work_ / "lib" / (std::string(kPlan) + ".abl"); }

  void WriteSavedFlight(const std::string& bytes) { WriteBytes(SavedFlightFile(), bytes); }
  void WritePlan(const std::string& bytes) { WriteBytes(PlanFile(), bytes); }

  // A saved flight and plan that every test may start from.
  void WriteStandardFiles() {
    // FILENAME matches kPlan, which ties the flight to the file that WritePlan creates.
    WriteSavedFlight(Crlf({"[Main]", "Title=Tevaris flight", "Description=Saved at the gate",
                           "", "[Sim.0]", "Aircraft=Tevaris Boeing 737-400", "", "[fuel]",
                           "Center=20.000000", "LeftMain=95.000000", "RightMain=95.000000",
                           "", "[GPS_Engine]", "FILENAME=EDDF to LIRF", "ActiveWaypoint=1"}));
    WritePlan(Crlf({"[flightplan]", "type=IFR", "cruising_altitude=41000", "departure_id=EDDF",
                    "destination_id=LIRF"}));
  }

  CompileResult Compile() {
    RecordingHost host(log_);
    return CompileAdventure(*info_, WorkingFolder(), host);
  }

  // The compile's file failure; fails the test when it compiles.
  FileError CompileFailure() {
    try {
      Compile();
    } catch (const FileError& error) {
      return error;
    }
    // FAIL can't be used in a function that returns a value. The failure is recorded and an empty
    // error returned, so the caller's checks still run.
    ADD_FAILURE() << "the compile did not fail";
    return FileError("", "");
  }

  fs::path root_, saved_, work_;
  std::string savedFolder_;
  // Declared before sink_ and info_, which depend on it in turn. Members are destroyed in reverse
  // order, so the window goes first and the log outlives its users.
  std::vector<std::string> log_;  // messages shown and host calls, in order
  RecordingSink sink_{log_};
  std::unique_ptr<FlightInfo> info_;
};

}  // namespace tevaris::testing
