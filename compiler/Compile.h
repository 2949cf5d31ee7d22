#pragma once

#include <string>
#include <string_view>

#include "compiler/FlightInfo.h"

namespace tevaris {

inline constexpr std::string_view NotFleetMessage =
    "Cannot compile the Adventure. Please save the flight with Tevaris Fleet";
inline constexpr std::string_view CompiledMessage = "Adventure compiled successfully!";

// What the compile needs of the window it runs in, besides the window's values.
class CompileHost {
 public:
  virtual ~CompileHost() = default;
  // The aircraft is none of the fleet: hide this compiler window and show the main window again.
  virtual void ReturnToMainWindow() = 0;
};

enum class CompileResult {
  NoPlan,    // no plan name loaded: nothing read or written
  NotFleet,  // the aircraft title is none of the fleet: nothing read or written
  Refused,   // an output would leave its folder or replace the saved flight: nothing written
  Compiled,  // the flight, the plan and the adventure script are written
};

// The Compile Adventure button. workingFolder holds the plan copy, the compiled flight and the
// lib folder. A file failure throws FileError, after which the program ends.
CompileResult CompileAdventure(const FlightInfo& info, const std::string& workingFolder,
                               CompileHost& host);

}  // namespace tevaris
