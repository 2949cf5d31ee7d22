#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/SavedFlightFolder.h"
#include "compiler/AircraftProfile.h"
#include "compiler/FlightInfo.h"
#include "compiler/FlightLoader.h"
#include "tests/support/OnDisk.h"

namespace tevaris {
// Field names in test failures.
inline void PrintTo(Field field, std::ostream* os) { *os << FieldName(field); }
}  // namespace tevaris

namespace tevaris::coretest {

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed again at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    static std::atomic<unsigned> counter{0};
    path_ = fs::temp_directory_path() /
            ("tevaris_core_" + std::to_string(rd()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  // The folder as the program holds it: ending in a separator.
  std::string Folder() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

using testsupport::OnDisk;

// Lines each followed by CR LF, as the simulator writes its files.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class RecordingSink : public MessageSink {
 public:
  void Show(std::string_view text) override {
    shown.emplace_back(text);
    if (onShow) onShow(shown.back());
  }
  std::vector<std::string> shown;
  std::function<void(const std::string&)> onShow;
};

using Messages = std::vector<std::string>;
using Writes = std::vector<std::pair<Field, std::string>>;

// One compiler window's values with its messages and every text stored, in order.
struct Window {
  explicit Window(AircraftWindow window) : profile(ProfileFor(window)), info(profile, sink) {
    info.SetObserver([this](Field field, const std::string& text) { Stored(field, text); });
    sink.onShow = [this](const std::string& text) { events.push_back("! " + text); };
  }

  // Called for every text stored; a window with an observer of its own calls it too.
  void Stored(Field field, const std::string& text) {
    writes.emplace_back(field, text);
    events.push_back(std::string(FieldName(field)) + "=" + text);
  }

  // The texts one field took, in order.
  std::vector<std::string> WritesOf(Field field) const {
    std::vector<std::string> texts;
    for (const auto& [f, text] : writes) {
      if (f == field) texts.push_back(text);
    }
    return texts;
  }

  std::string Speeds() const {
    return info.Text(Field::V1) + "/" + info.Text(Field::Vr) + "/" + info.Text(Field::V2);
  }
  std::string Fuel() const { return info.Text(Field::FuelOnBoard); }

  // The user typing text into an empty field, one character at a time.
  void Type(Field field, const std::string& text) {
    for (std::size_t i = 1; i <= text.size(); ++i) info.Write(field, text.substr(0, i));
  }

  void ClearLog() {
    sink.shown.clear();
    writes.clear();
    events.clear();
  }

  const AircraftProfile& profile;
  RecordingSink sink;
  FlightInfo info;
  Writes writes;
  // Stored texts ("V1=150") and messages ("! Max v1 speed: 150 Knt") in the order they happened.
  std::vector<std::string> events;
};

// Restores the global settings that a test changes.
class GlobalsGuard {
 public:
  GlobalsGuard() : folder_(SavedFlightFolder()), sign_(DecimalSign()) {}
  ~GlobalsGuard() {
    SetSavedFlightFolder(folder_);
    SetDecimalSign(sign_);
  }

 private:
  std::string folder_;
  std::string sign_;
};

inline std::string SpeedText(const TakeoffSpeeds& s) {
  return NumberText(s.V1) + "/" + NumberText(s.Vr) + "/" + NumberText(s.V2);
}

inline const char* Name(AircraftWindow window) {
  switch (window) {
    case AircraftWindow::B737: return "B737";
    case AircraftWindow::CRJ: return "CRJ";
    case AircraftWindow::A320: return "A320";
    case AircraftWindow::A300: return "A300";
    case AircraftWindow::B747: return "B747";
    case AircraftWindow::RJ85: return "RJ85";
  }
  return "?";
}

// A saved-flights folder in a temp dir, set as the program's folder for the test.
class FlightFolder {
 public:
  FlightFolder() { SetSavedFlightFolder(dir_.Folder()); }

  std::string Folder() const { return dir_.Folder(); }
  fs::path Path(const std::string& name) const { return dir_.path() / name; }

  void SavedFlight(const std::vector<std::string>& lines) { WriteBytes(Path("Tevaris.FLT"), Crlf(lines)); }
  void SavedFlightBytes(const std::string& bytes) { WriteBytes(Path("Tevaris.FLT"), bytes); }
  void Plan(const std::string& name, const std::vector<std::string>& lines) {
    WriteBytes(Path(name + ".pln"), Crlf(lines));
  }

 private:
  GlobalsGuard guard_;
  TempDir dir_;
};

// A saved flight of the given aircraft with its three tanks and a plan named "EDDF to LIRF".
inline std::vector<std::string> SavedFlightLines(const std::string& title, const std::string& center,
                                                 const std::string& left, const std::string& right) {
  return {"[Main]",
          "Title=Tevaris flight",
          "[GPS_Engine.0]",
          "FILENAME=EDDF to LIRF",
          "[Sim.0]",
          "Aircraft=" + title,
          "[fuel]",
          "Center=" + center,
          "LeftMain=" + left,
          "RightMain=" + right,
          "LeftAux=0.000000",
          "RightAux=0.000000"};
}

inline std::vector<std::string> PlanLines(const std::string& altitude = "35000") {
  return {"[flightplan]",
          "title=EDDF to LIRF",
          "fpType=IFR",
          "routeType=HighAlt",
          "type=IFR",
          "cruising_altitude=" + altitude,
          "departure_id=EDDF, N50* 1.97', E8* 32.57', +000364.00",
          "departure_position=25C",
          "destination_id=LIRF, N41* 48.07', E12* 14.33', +000013.00",
          "departure_name=Frankfurt/Main",
          "destination_name=Fiumicino"};
}

}  // namespace tevaris::coretest
