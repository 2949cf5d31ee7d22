/*
 * Stores the window's texts and turns a changed text into the fuel, speed or limit work that
 * depends on it. Write saves and announces the text, then RunChangeOperation picks the routine,
 * which writes further fields through Write again. This nesting ends when a text repeats the
 * stored one, a value is within its limit or the field has no operation.
 */
#include "compiler/FlightInfo.h"

#include "compiler/TankEdit.h"
#include "compiler/UpperLimit.h"

namespace tevaris {

// The enum value is the index, so the names must stay in the order of Field; a name left out would
// still compile and leave an empty one at the end.
std::string_view FieldName(Field field) {
  static constexpr std::array<std::string_view, FieldCount> kNames{
      "Text1", "Text3",  "Text5", "Text6", "Text2",       "Text12", "Text7", "Text10", "Text11",
      "Combo1", "Text8", "Text14", "Text9", "FuelOnBoard", "Text4",  "V1",    "Vr",     "V2"};
  return kNames[static_cast<std::size_t>(field)];
}

bool UserMayChange(Field field) {
  switch (field) {
    case Field::Text1:
    case Field::Text3:
    case Field::Text5:
    case Field::Text6:
    case Field::Text7:
    case Field::Combo1:
    case Field::FuelOnBoard:
      return false;
    default:
      return true;
  }
}

FlightInfo::FlightInfo(const AircraftProfile& profile, MessageSink& messages)
    : profile_(profile), messages_(messages) {}

bool FlightInfo::HasField(Field field) const {
  return !(profile_.SixTanks && (field == Field::Text8 || field == Field::Text9));
}

void FlightInfo::Write(Field field, std::string_view text) {
  std::string& current = texts_[Index(field)];
  if (current == text) return;
  current.assign(text);
  if (observer_) observer_(field, current);
  // The operation reads the text back from the record, so it must be stored by now. For "150" in
  // Text8 a nested Write stores "100" and recomputes the fuel before this call returns.
  RunChangeOperation(field);
}

void FlightInfo::RunChangeOperation(Field field) {
  switch (field) {
    case Field::Text8:
    case Field::Text9:
      if (!profile_.SixTanks) ApplyTankEdit(*this, field);
      break;
    case Field::Text14:
      if (profile_.SixTanks) {
        ApplyTotalFuelEdit(*this);
      } else {
        ApplyTankEdit(*this, field);
      }
      break;
    case Field::Text4:
      EnforceUpperLimit(*this, field, profile_.MaxAltitude, profile_.MaxAltitudeMessage);
      break;
    case Field::V1:
      EnforceUpperLimit(*this, field, profile_.MaxV1, profile_.MaxV1Message);
      break;
    case Field::Vr:
      EnforceUpperLimit(*this, field, profile_.MaxVr, profile_.MaxVrMessage);
      break;
    case Field::V2:
      EnforceUpperLimit(*this, field, profile_.MaxV2, profile_.MaxV2Message);
      break;
    default:
      break;  // no change operation; Combo1's reads its text and drops it
  }
}

}  // namespace tevaris
