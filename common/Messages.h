#pragma once

#include <string_view>

namespace tevaris {

inline constexpr std::string_view LoadPlanFirstMessage = "Please, load the Flight Plan first!";
inline constexpr std::string_view MissingSavedFlightMessage =
    "The required file Tevaris.flt does not exist";
inline constexpr std::string_view ApplicationTitle = "Tevaris";

// Every modal message of the operations goes through this; Show returns once the user closed it.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Show(std::string_view text) = 0;
};

}  // namespace tevaris
