#pragma once

#include <string>
#include <string_view>

namespace tevaris {

// The system's letter-case mapping for names and keys, which are bytes of the ANSI code page: on
// Windows the system's own upper-casing of that code page; elsewhere that of Windows-1252 (a to z,
// à to þ but ÷, and š, œ, ž, ÿ become capitals; ß and µ have none). Other bytes stay.
std::string UpperCase(std::string_view text);

// Equal under that mapping: how names, keys and folder endings are matched without regard to case.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace tevaris
