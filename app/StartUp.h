#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/FleetTitles.h"

namespace tevaris {

// The settings file in the working folder: one line, the saved-flights folder followed by "\",
// or "none" until the user has chosen it.
inline constexpr const char* SettingsFileName = "tevaris.ini";
inline constexpr std::string_view NoFolderYet = "none";
// Opened at start-up only to make sure the script library is there.
inline constexpr const char* ScriptHeadCheckName = "lib\\tevaris.abl";

inline constexpr std::string_view IncorrectPathMessage = "Incorrect Path";
// Set Path on a folder whose path has a character that the settings file cannot hold.
inline constexpr std::string_view UnstorablePathMessage =
    "The path of this folder holds characters that the settings file cannot store. Please choose "
    "another folder, or rename the folders of its path without those characters.";

// The first line of the settings file exactly as it stands: up to the first CR (a CR LF ends it
// too; a lone LF stays in the line). FileError when the file is missing or empty.
std::string ReadSettingsLine(std::string_view workingFolder);

// Replaces the settings file whole with exactly this one line; never half-written.
void WriteSettingsLine(std::string_view workingFolder, std::string_view line);

// True when the path's last 22 characters, in upper case, read "FLIGHT SIMULATOR FILES" and there
// is at least one character before them.
bool IsSavedFlightsFolder(std::string_view path);

enum class StartWindow { Setup, Splash };

// Before any window shows: proves the script library is there, reads the settings line into
// SavedFlightFolder and says which window comes first. FileError on a missing library or a
// missing or empty settings file.
StartWindow StartUp(std::string_view workingFolder);

// Set Path: false for a folder that is no saved-flights folder, with nothing changed. Otherwise
// the settings file holds the folder followed by "\", which becomes SavedFlightFolder. FileError
// when the settings file cannot be written.
bool StoreSavedFlightFolder(std::string_view workingFolder, std::string_view openFolder);

// The value of the last "Aircraft=" line of the saved flight, at most 30 characters; empty when
// there is none. No value when the file cannot be opened or read.
std::optional<std::string> ReadAircraftTitle(std::string_view savedFlightPath);

// Shown by the main window when the saved flight's title is none of the fleet's.
std::string NoFleetAircraftMessage(std::string_view title);

}  // namespace tevaris
