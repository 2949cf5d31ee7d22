#include "common/SafeName.h"

#include <algorithm>

namespace tevaris {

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
    start = end + 1;
  }
  return true;
}

}  // namespace tevaris
