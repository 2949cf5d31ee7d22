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
  Refused,   // an output would leave its folder, or replace the saved flight or the script
             // library: nothing written
  Compiled,  // the flight, the plan and the adventure script are written
};

// The files of one compile. The saved flight and the plan are joined to the saved-flights folder
// directly; the others lie in the working folder and its lib folder.
struct CompilePaths {
  std::string savedFlight;      // SavedFlightFolder + "Tevaris.FLT", read
  std::string flightPlan;       // SavedFlightFolder + plan + ".pln", read, then replaced
  std::string compiledFlight;   // working folder\plan.flt
  std::string planCopy;         // working folder\plan.pln
  std::string scriptHead;       // working folder\lib\Tevaris.abl, read
  std::string scriptTail;       // working folder\lib\Tevaris2.abl, read
  std::string adventureScript;  // working folder\lib\plan.abl
};
CompilePaths PathsFor(std::string_view planName, std::string_view workingFolder);

// Shown, in place of compiling, for a plan name that would lead an output out of its folder.
std::string UnsafePlanNameMessage(std::string_view planName);
// Shown, in place of compiling, when an output would be written over a file the compile reads.
std::string ReplacesInputMessage(std::string_view output, std::string_view what,
                                 std::string_view input);

// The Compile Adventure button. workingFolder holds the plan copy, the compiled flight and the
// lib folder. A file failure throws FileError, after which the program ends; every output is
// then the old file or the complete new one, and no temporary file is left.
CompileResult CompileAdventure(const FlightInfo& info, const std::string& workingFolder,
                               CompileHost& host);

}  // namespace tevaris
