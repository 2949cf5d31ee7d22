#pragma once

#include <string_view>

namespace tevaris {

// Whether a name taken from a file stays inside the folder it is joined to: no ".." component,
// no drive or stream colon, no leading separator and no component that Windows opens as a device
// (CON, NUL, COM1, ...).
bool StaysInsideFolder(std::string_view name);

}  // namespace tevaris
