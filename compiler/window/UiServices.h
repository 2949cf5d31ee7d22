#pragma once

#include <string_view>

#include "common/FileError.h"
#include "common/Messages.h"

namespace tevaris {

// Modal message boxes titled "Tevaris" with an OK button. Tests install a recorder in place of the
// real boxes with SetUiMessages.
MessageSink& UiMessages();
void SetUiMessages(MessageSink* sink);  // nullptr restores the real message boxes

// Ends the program at once. Tests install a hook in place of the real end.
[[noreturn]] void EndProgram(int exitCode);
using ProgramEndHook = void (*)(int exitCode);
void SetProgramEndHook(ProgramEndHook hook);  // the hook must not return (it may throw)

// Shows a file failure's report, then ends the program.
[[noreturn]] void ReportAndEnd(const FileError& error);

}  // namespace tevaris
