#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tevaris::testsupport {

// A file name as the system holds it on disk, given in UTF-8 (on Windows the system's own text).
inline std::filesystem::path OnDisk(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tevaris::testsupport
