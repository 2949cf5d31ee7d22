#pragma once

#include <string_view>

namespace tevaris {

// Whether a name taken from a file stays inside the folder it is joined to: no ".." component,
// no drive or stream colon and no leading separator.
bool StaysInsideFolder(std::string_view name);

}  // namespace tevaris
