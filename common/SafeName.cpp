#include "common/SafeName.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/LetterCase.h"

namespace tevaris {
namespace {

// Windows opens a device, not a file, for these names whatever extension follows them
// ("CON.pln", "nul .flt").
bool IsDeviceName(std::string_view component) {
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string upper = UpperCase(base);
  static constexpr std::array<std::string_view, 6> kNames{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::find(kNames.begin(), kNames.end(), upper) != kNames.end()) return true;
  // COM0..COM9 and LPT0..LPT9, also with the superscript digits of the ANSI code page.
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0)) {
    const unsigned char digit = static_cast<unsigned char>(upper[3]);
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
  }
  return false;
}

}  // namespace

bool StaysInsideFolder(std::string_view name) {
  if (!name.empty() && (name.front() == '\\' || name.front() == '/')) return false;
  if (name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view component = name.substr(start, end - start);
    // Windows drops trailing dots and blanks, so ". ." and "..." climb up there as well.
    const bool onlyDots = component.find_first_not_of(". ") == std::string_view::npos;
    if (onlyDots && std::count(component.begin(), component.end(), '.') >= 2) return false;
    if (IsDeviceName(component)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace tevaris
