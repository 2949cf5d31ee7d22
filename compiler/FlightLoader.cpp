#include "compiler/FlightLoader.h"

#include <array>
#include <cmath>
#include <optional>

#include "common/FileError.h"
#include "common/LetterCase.h"
#include "common/MatchKeyLine.h"
#include "common/Messages.h"
#include "common/NumberText.h"
#include "common/SafeName.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/TankEdit.h"

namespace tevaris {
namespace {

// A step of the load that cannot go on; the current failure message is shown.
struct LoadFailure {};

constexpr std::size_t kValueChars = 30;

double CheckedNumber(double value) {
  if (IsBeyondRange(value)) throw LoadFailure{};
  return value;
}

// A tank percentage from a saved-flight value: the leading number, rounded down.
double TankPercent(std::string_view line, std::string_view key) {
  return CheckedNumber(std::floor(ReadLeadingNumber(KeyValue(line, key, kValueChars))));
}

struct Tank {
  std::string_view key;
  int capacity;
  double percent = 0;
  double gallons = 0;
};

// The saved-flight tanks of a window, in the order its lines are tested, with how they add up.
class FuelTanks {
 public:
  explicit FuelTanks(const AircraftProfile& p) : sixTanks_(p.SixTanks) {
    if (sixTanks_) {
      tanks_ = {{{"LeftMain=", p.LeftCapacity},
                 {"RightMain=", p.RightCapacity},
                 {"LeftAux=", p.LeftAuxCapacity},
                 {"Center=", p.CenterCapacity},
                 {"RightAux=", p.RightAuxCapacity},
                 {"Center 2=", p.Center2Capacity}}};
      count_ = 6;
    } else {
      tanks_ = {{{"LeftMain=", p.LeftCapacity},
                 {"RightMain=", p.RightCapacity},
                 {"Center=", p.CenterCapacity}}};
      count_ = 3;
    }
  }

  // Tests the line against every tank key; a matching line writes its field, if it has one.
  void TestLine(std::string_view line, FlightInfo& info) {
    for (std::size_t i = 0; i < count_; ++i) {
      Tank& tank = tanks_[i];
      if (!MatchKeyLine(line, tank.key)) continue;
      tank.percent = TankPercent(line, tank.key);
      if (const std::optional<Field> field = FieldOf(tank.key)) {
        info.Write(*field, NumberText(tank.percent));
      }
      tank.gallons = CheckedNumber(tank.percent * tank.capacity / 100);
      changed_ = true;
    }
  }

  // Whole gallons of all tanks, added in the aircraft's order.
  double Sum() const {
    double sum = 0;
    if (sixTanks_) {
      // left main, right main, centre, second centre, right aux, left aux
      for (std::size_t i : {0u, 1u, 3u, 5u, 4u, 2u}) sum += tanks_[i].gallons;
    } else {
      for (std::size_t i : {0u, 1u, 2u}) sum += tanks_[i].gallons;
    }
    return CheckedNumber(std::floor(sum));
  }

  // Whether the sum may differ from what was last written: before the first line and after a
  // tank line.
  bool SumChanged() const { return changed_; }

  std::string SumText() {
    changed_ = false;
    return NumberText(Sum());
  }

 private:
  std::optional<Field> FieldOf(std::string_view key) const {
    if (key == "Center=") return Field::Text14;
    if (sixTanks_) return std::nullopt;
    if (key == "LeftMain=") return Field::Text8;
    return Field::Text9;
  }

  bool sixTanks_;
  std::array<Tank, 6> tanks_{};
  std::size_t count_ = 0;
  bool changed_ = true;
};

struct PlanKey {
  std::string_view key;
  Field field;
  std::size_t chars;
};

constexpr std::array<PlanKey, 3> kPlanTexts{{
    {"departure_position=", Field::Text5, 40},
    {"departure_name=", Field::Text6, 40},
    {"destination_name=", Field::Text7, 40},
}};

// The elevation in the last ten characters of an id line; the last two are never read.
std::string Elevation(std::string_view line) {
  const std::size_t length = line.size();
  const std::string_view digits = length >= 10 ? line.substr(length - 10, 8) : line.substr(0, 0);
  return NumberText(CheckedNumber(std::floor(ReadLeadingNumber(digits))));
}

// Every key that a line of the saved flight is tested for, the six tanks of the 747-400 included.
constexpr KeyFirsts kSavedFlightKeys{"[GPS",     "Aircraft=", "LeftMain=", "RightMain=",
                                     "LeftAux=", "Center=",   "RightAux=", "Center 2="};

void ReadSavedFlight(FlightInfo& info, std::string& planName) {
  TextReader reader(SavedFlightPath());
  FuelTanks tanks(info.Profile());
  std::string_view line;
  while (reader.ReadLine(line)) {
    if (kSavedFlightKeys.MayHold(line)) {
      if (MatchKeyLine(line, "[GPS")) {
        line = reader.ReadLineView();
        planName = PlanNameFromLine(line, SavedFlightFolder());
        info.Write(Field::Text1, planName);
      }
      if (MatchKeyLine(line, "Aircraft=")) {
        info.Write(Field::Combo1, KeyValue(line, "Aircraft=", kValueChars));
      }
      tanks.TestLine(line, info);
    }
    // Only a tank line changes the sum or runs a tank edit that writes fuel on board, so after
    // any other line the field already holds the sum: writing it again would run nothing.
    if (tanks.SumChanged()) info.Write(Field::FuelOnBoard, tanks.SumText());
  }
}

// The 747-400 turns its six tanks into one whole total percentage.
void WriteTotalPercent(FlightInfo& info) {
  const std::optional<double> fuel = ReadNumberText(info.Text(Field::FuelOnBoard));
  if (!fuel) throw LoadFailure{};
  const double percent = std::floor(*fuel * 100 / info.Profile().TotalCapacity);
  info.Write(Field::Text14, NumberText(CheckedNumber(percent)));
}

// Every key that a line of the plan is tested for.
constexpr KeyFirsts kPlanKeys{"type=",           "cruising_altitude=", "departure_position=",
                              "departure_name=", "destination_name=",  "departure_id=",
                              "destination_id="};

void ReadFlightPlan(FlightInfo& info, const std::string& planName) {
  if (!StaysInsideFolder(planName)) throw LoadFailure{};
  TextReader reader(SavedFlightFolder() + planName + ".pln");
  std::string_view line;
  while (reader.ReadLine(line)) {
    if (!kPlanKeys.MayHold(line)) continue;
    if (MatchKeyLine(line, "type=")) info.Write(Field::Text3, KeyValue(line, "type=", 10));
    if (MatchKeyLine(line, "cruising_altitude=")) {
      const double feet = ReadLeadingNumber(KeyValue(line, "cruising_altitude=", 5));
      info.Write(Field::Text4, NumberText(CheckedNumber(feet)));
    }
    for (const PlanKey& key : kPlanTexts) {
      if (MatchKeyLine(line, key.key)) info.Write(key.field, KeyValue(line, key.key, key.chars));
    }
    if (MatchKeyLine(line, "departure_id=")) {
      info.Write(Field::Text2, KeyValue(line, "departure_id=", 4));
      info.Write(Field::Text12, Elevation(line));
    }
    if (MatchKeyLine(line, "destination_id=")) {
      info.Write(Field::Text10, KeyValue(line, "destination_id=", 4));
      info.Write(Field::Text11, Elevation(line));
    }
  }
}

}  // namespace

std::string PlanNameFromLine(std::string_view line, std::string_view savedFlightFolder) {
  const std::size_t n = savedFlightFolder.size();
  if (line.size() >= n + 9 &&
      EqualNoCase(line.substr(0, n + 9), "FILENAME=" + std::string(savedFlightFolder))) {
    return std::string(Chars(line, n + 10, 100));
  }
  return std::string(Chars(line, 10, 100));
}

bool LoadFlight(FlightInfo& info, LoadKind kind) {
  const AircraftProfile& profile = info.Profile();
  std::string_view failureMessage = MissingSavedFlightMessage;
  std::string planName;
  try {
    ReadSavedFlight(info, planName);
    if (profile.SixTanks) WriteTotalPercent(info);

    failureMessage = MissingPlanMessage;
    ReadFlightPlan(info, planName);

    const SpeedSet set = kind == LoadKind::Reload ? profile.ReloadSpeedSet() : profile.LoadSpeedSet();
    if (!WriteTakeoffSpeeds(info, set)) throw LoadFailure{};
  } catch (const LoadFailure&) {
    info.Messages().Show(failureMessage);
    return false;
  } catch (const FileError&) {
    info.Messages().Show(failureMessage);
    return false;
  }
  info.Messages().Show("Flight Plan " + planName + " Loaded");
  return true;
}

}  // namespace tevaris
