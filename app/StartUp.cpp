/*
 * Picks the first window and keeps the settings file and the in-memory saved-flights folder in
 * step. StartUp reads the settings line into SavedFlightFolder; StoreSavedFlightFolder writes a
 * new line and then sets the same value, so a later start reads back what the running program
 * used. File failures leave these functions as FileError, except in the title scan, which turns
 * them into an empty optional.
 */
#include "app/StartUp.h"

#include "common/FileError.h"
#include "common/LetterCase.h"
#include "common/MatchKeyLine.h"
#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"

namespace tevaris {

namespace {

std::string InWorkingFolder(std::string_view workingFolder, std::string_view name) {
  return workingFolder.empty() ? std::string(name) : JoinPath(workingFolder, name);
}

}  // namespace

std::string ReadSettingsLine(std::string_view workingFolder) {
  const std::string path = InWorkingFolder(workingFolder, SettingsFileName);
  std::optional<TextReader> reader;
  try {
    reader.emplace(path);
  } catch (const FileError& error) {
    throw FileError(path, "The settings file could not be opened", error.reason());
  }
  std::string line;
  if (!reader->ReadLine(line)) throw FileError(path, "The settings file is empty");
  return line;
}

void WriteSettingsLine(std::string_view workingFolder, std::string_view line) {
  TextWriter writer(InWorkingFolder(workingFolder, SettingsFileName));
  writer.WriteLine(line);
  writer.Commit();
}

bool IsSavedFlightsFolder(std::string_view path) {
  static constexpr std::string_view words = "FLIGHT SIMULATOR FILES";
  // Keeps the subtraction below from wrapping on a short path. "C:\FLIGHT SIMULATOR FILES" has 25
  // characters, so the comparison starts at 25 - 22 = 3, just after the drive.
  if (path.size() <= words.size()) return false;
  return EqualNoCase(path.substr(path.size() - words.size()), words);
}

StartWindow StartUp(std::string_view workingFolder) {
  const std::string scriptHead = InWorkingFolder(workingFolder, ScriptHeadCheckName);
  try {
    TextReader reader(scriptHead);
  } catch (const FileError& error) {
    throw FileError(scriptHead,
                    "The script library could not be opened; the program must run from the folder "
                    "that holds its lib folder",
                    error.reason());
  }
  SetSavedFlightFolder(ReadSettingsLine(workingFolder));
  return SavedFlightFolder() == NoFolderYet ? StartWindow::Setup : StartWindow::Splash;
}

bool StoreSavedFlightFolder(std::string_view workingFolder, std::string_view openFolder) {
  if (!IsSavedFlightsFolder(openFolder)) return false;
  std::string folder(openFolder);
  // A path that passed the check ends in the folder's name, never in a separator, so this adds
  // exactly one.
  folder += '\\';
  // The file is written first: if that throws, SavedFlightFolder still holds its old value.
  WriteSettingsLine(workingFolder, folder);
  SetSavedFlightFolder(std::move(folder));
  return true;
}

std::optional<std::string> ReadAircraftTitle(std::string_view savedFlightPath) {
  static constexpr std::string_view key = "Aircraft=";
  try {
    TextReader reader(savedFlightPath);
    // Stays empty when no line matches, which is a different answer from nullopt: Form2 reports
    // nullopt as a missing saved flight, but takes an empty title on to the fleet match.
    std::string title;
    std::string_view line;
    while (reader.ReadLine(line)) {
      if (MatchKeyLine(line, key)) title = KeyValue(line, key, 30);
    }
    return title;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::string NoFleetAircraftMessage(std::string_view title) {
  if (title.empty()) {
    return "The saved flight Tevaris.FLT names no aircraft. Please save the flight with an "
           "aircraft of the Tevaris Fleet.";
  }
  return "The saved flight Tevaris.FLT uses the aircraft \"" + std::string(title) +
         "\", which is not one of the Tevaris Fleet. Please save the flight with an aircraft of "
         "the Tevaris Fleet.";
}

}  // namespace tevaris
