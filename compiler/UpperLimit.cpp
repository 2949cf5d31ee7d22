#include "compiler/UpperLimit.h"

#include <string>

#include "common/NumberText.h"

namespace tevaris {

void EnforceUpperLimit(FlightInfo& info, Field field, int limit, std::string_view message) {
  // A number beyond the double range reads as infinity: above the limit when positive.
  const double value = ReadLeadingNumber(info.Text(field));
  if (!(value > limit)) return;
  info.Messages().Show(message);
  info.Write(field, std::to_string(limit));
}

}  // namespace tevaris
