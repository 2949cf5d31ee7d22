#include "compiler/Compile.h"

#include <array>
#include <optional>

#include "common/FileError.h"
#include "common/FleetTitles.h"
#include "common/MatchKeyLine.h"
#include "common/Messages.h"
#include "common/SafeName.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/CompiledFlightWriter.h"

namespace tevaris {
namespace {

// The plan with the window's cruising altitude goes to the working folder, then that copy goes
// back over the plan in the saved-flights folder. Each reader is closed before its writer puts
// the new file in place, so the copy and the plan may be one file (the working folder being the
// saved-flights folder).
void UpdateFlightPlan(const FlightInfo& info, const CompilePaths& paths, bool& copyWritten) {
  {
    TextReader plan(paths.flightPlan);
    TextWriter copy(paths.planCopy);
    std::string_view line;
    while (plan.ReadLine(line)) {
      if (MatchKeyLine(line, "cruising")) {
        copy.WriteLine("cruising_altitude=" + info.Text(Field::Text4));
        line = plan.ReadLineView();  // no end test: a "cruising" last line is a read past the end
      }
      copy.WriteLine(line);
    }
    plan.Close();
    copy.Commit();
    copyWritten = true;
  }
  TextReader copy(paths.planCopy);
  TextWriter plan(paths.flightPlan);
  std::string_view line;
  while (copy.ReadLine(line)) plan.WriteLine(line);
  copy.Close();
  plan.Commit();
}

// Removes an earlier compile's output, but never the user's plan, which the plan copy is when the
// working folder is the saved-flights folder. A failure to remove adds nothing to the report
// under way.
void RemoveOutput(const std::string& path, const CompilePaths& paths) {
  if (!SameFile(path, paths.flightPlan)) RemoveFile(path);
}

void CopyLines(TextReader& in, TextWriter& out) {
  std::string_view line;
  while (in.ReadLine(line)) out.WriteLine(line);
  in.Close();
}

std::string_view Flag(const FlightInfo& info, Option option) {
  return info.IsTicked(option) ? "1;" : "0;";
}

void WriteAdventureScript(const FlightInfo& info, const CompilePaths& paths) {
  TextReader head(paths.scriptHead);
  TextWriter script(paths.adventureScript);
  CopyLines(head, script);
  script.WriteLine("nV1=" + info.Text(Field::V1) + ";");
  script.WriteLine("nVr=" + info.Text(Field::Vr) + ";");
  script.WriteLine("nV2=" + info.Text(Field::V2) + ";");
  script.WriteLine(std::string("CallSpeed = ").append(Flag(info, Option::Check3)));
  script.WriteLine(std::string("CallList = ").append(Flag(info, Option::Check2)));
  script.WriteLine(std::string("RateFlight = ").append(Flag(info, Option::Check1)));
  TextReader tail(paths.scriptTail);
  CopyLines(tail, script);
  script.Commit();
}

// Why the compile must not run: a plan name that leaves its folder, or an output that would be
// written over the saved flight or the script library (the plan copy and the plan being one file
// is fine: each is read whole before it is replaced).
std::optional<std::string> Refusal(std::string_view planName, const CompilePaths& paths) {
  if (!StaysInsideFolder(planName)) return UnsafePlanNameMessage(planName);
  struct Input {
    const std::string& path;
    std::string_view what;
  };
  const std::array<Input, 3> inputs{{{paths.savedFlight, "the saved flight"},
                                     {paths.scriptHead, "the script library file"},
                                     {paths.scriptTail, "the script library file"}}};
  for (const std::string* output :
       {&paths.compiledFlight, &paths.planCopy, &paths.flightPlan, &paths.adventureScript}) {
    for (const Input& input : inputs) {
      if (SameFile(*output, input.path)) {
        return ReplacesInputMessage(*output, input.what, input.path);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

CompilePaths PathsFor(std::string_view planName, std::string_view workingFolder) {
  const std::string plan(planName);
  const std::string lib = JoinPath(workingFolder, "lib");
  CompilePaths paths;
  paths.savedFlight = SavedFlightPath();
  paths.flightPlan = SavedFlightFolder() + plan + ".pln";
  paths.compiledFlight = JoinPath(workingFolder, plan + ".flt");
  paths.planCopy = JoinPath(workingFolder, plan + ".pln");
  paths.scriptHead = JoinPath(lib, "Tevaris.abl");
  paths.scriptTail = JoinPath(lib, "Tevaris2.abl");
  paths.adventureScript = JoinPath(lib, plan + ".abl");
  return paths;
}

std::string UnsafePlanNameMessage(std::string_view planName) {
  return "Cannot compile the Adventure: the flight plan name \"" + std::string(planName) +
         "\" leads outside its folder. Please save the flight plan under a plain name.";
}

std::string ReplacesInputMessage(std::string_view output, std::string_view what,
                                 std::string_view input) {
  return "Cannot compile the Adventure: writing " + ShownPath(std::string(output)) +
         " would replace " + std::string(what) + " " + ShownPath(std::string(input)) +
         ". Please save the flight plan under another name.";
}

CompileResult CompileAdventure(const FlightInfo& info, const std::string& workingFolder,
                               CompileHost& host) {
  const std::string& planName = info.Text(Field::Text1);
  if (planName.empty()) {
    info.Messages().Show(LoadPlanFirstMessage);
    return CompileResult::NoPlan;
  }
  if (!IsFleetTitle(info.Text(Field::Combo1))) {
    info.Messages().Show(NotFleetMessage);
    host.ReturnToMainWindow();
    return CompileResult::NotFleet;
  }
  const CompilePaths paths = PathsFor(planName, workingFolder);
  if (const std::optional<std::string> refusal = Refusal(planName, paths)) {
    info.Messages().Show(*refusal);
    return CompileResult::Refused;
  }

  WriteCompiledFlight(info, paths.savedFlight, paths.compiledFlight);
  // Once the new flight stands, no plan copy or script of an earlier compile may stay beside it:
  // the simulator would fly the new flight with the old altitude or speeds.
  bool copyWritten = false;
  try {
    UpdateFlightPlan(info, paths, copyWritten);
    WriteAdventureScript(info, paths);
  } catch (const FileError&) {
    if (!copyWritten) RemoveOutput(paths.planCopy, paths);
    RemoveOutput(paths.adventureScript, paths);
    throw;
  }
  info.Messages().Show(CompiledMessage);
  return CompileResult::Compiled;
}

}  // namespace tevaris
