#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tevaris {

// A line holds a key when its first characters equal the key exactly: case counts, nothing trimmed.
// Most lines differ from a key in their first character, so that is compared before the rest.
inline bool MatchKeyLine(std::string_view line, std::string_view key) {
  if (line.size() < key.size()) return false;
  if (key.empty()) return true;
  return line[0] == key[0] &&
         std::char_traits<char>::compare(line.data() + 1, key.data() + 1, key.size() - 1) == 0;
}

// The text after the key, cut to at most maxChars characters.
inline std::string_view KeyValue(std::string_view line, std::string_view key, std::size_t maxChars) {
  if (line.size() <= key.size()) return {};
  return line.substr(key.size(), maxChars);
}

// Characters first..first+count-1 of a line, counted from 1; shorter where the line ends.
inline std::string_view Chars(std::string_view line, std::size_t first, std::size_t count) {
  if (first == 0 || first > line.size()) return {};
  return line.substr(first - 1, count);
}

}  // namespace tevaris
