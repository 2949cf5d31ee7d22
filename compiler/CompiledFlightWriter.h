#pragma once

#include <string>

#include "compiler/FlightInfo.h"

namespace tevaris {

// The description line of the compiled flight. " feet" starts the print zone (14 characters)
// after the altitude; when the text up to the altitude fills whole zones it follows at once.
std::string DescriptionLine(const FlightInfo& info);

// Copies the saved flight into the compiled flight with the window's title, description, fuel,
// aircraft and (with Engine Off ticked) engine and switch lines, and the script line after
// "[Main]". The compiled flight is put in place only when complete; FileError on any failure,
// a line taken past the end of the saved flight included.
void WriteCompiledFlight(const FlightInfo& info, const std::string& savedFlightPath,
                         const std::string& compiledFlightPath);

}  // namespace tevaris
