#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/Messages.h"
#include "compiler/AircraftProfile.h"

namespace tevaris {

// The text fields of a compiler window, named as its controls.
enum class Field {
  Text1,        // plan name
  Text3,        // route type
  Text5,        // departure position
  Text6,        // departure airport name
  Text2,        // departure ICAO identifier
  Text12,       // departure elevation
  Text7,        // arrival airport name
  Text10,       // arrival ICAO identifier
  Text11,       // arrival elevation
  Combo1,       // aircraft title
  Text8,        // left main tank percentage
  Text14,       // centre tank percentage; total fuel percentage on the 747-400
  Text9,        // right main tank percentage
  FuelOnBoard,  // gallons
  Text4,        // cruising altitude
  V1,
  Vr,
  V2,
};
inline constexpr std::size_t FieldCount = 18;

enum class Option {
  Check1,  // Rate the Flight
  Check2,  // Check List
  Check3,  // Speed Calls
  Check4,  // Engine Off
};
inline constexpr std::size_t OptionCount = 4;

std::string_view FieldName(Field field);
// Whether the user may change the field's text; locked fields can still be selected and copied.
bool UserMayChange(Field field);

// The values a compiler window shows, each the text of its field. Every write goes through the
// window rule: an equal text runs nothing; otherwise the text is stored, observers are told, and
// the field's change operation runs nested before Write returns.
class FlightInfo {
 public:
  using Observer = std::function<void(Field, const std::string&)>;

  FlightInfo(const AircraftProfile& profile, MessageSink& messages);
  FlightInfo(const FlightInfo&) = delete;
  FlightInfo& operator=(const FlightInfo&) = delete;

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  void Write(Field field, std::string_view text);

  bool IsTicked(Option option) const { return options_[static_cast<std::size_t>(option)]; }
  void SetTicked(Option option, bool ticked) { options_[static_cast<std::size_t>(option)] = ticked; }

  // Whether this window has the field at all: the 747-400 has no left and right tank fields.
  bool HasField(Field field) const;

  const AircraftProfile& Profile() const { return profile_; }
  MessageSink& Messages() const { return messages_; }

  // Told of every text stored, in order, after it is stored and before its change operation runs.
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
  void RunChangeOperation(Field field);

  const AircraftProfile& profile_;
  MessageSink& messages_;
  std::array<std::string, FieldCount> texts_{};
  std::array<bool, OptionCount> options_{true, true, true, true};
  Observer observer_;
};

}  // namespace tevaris
