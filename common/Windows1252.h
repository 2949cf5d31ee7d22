#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tevaris {

// Windows-1252, the simulator's code page. Its five unassigned bytes stand for the control
// characters of the same number, so every byte has a character and comes back from it.
char32_t Windows1252Char(unsigned char byte);
// The byte of a character; no value for one the code page cannot hold.
std::optional<char> Windows1252Byte(char32_t c);

// Bytes of the code page as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 back into the code page; no value when the text is no valid UTF-8 or holds a character
// the code page cannot hold.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

}  // namespace tevaris
