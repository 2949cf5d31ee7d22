#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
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

// The first characters of a set of keys. A line that begins with none of them holds none of the
// keys, so a loop that tests many keys on every line can pass it by with one look.
class KeyFirsts {
 public:
  constexpr KeyFirsts(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
      if (key.empty()) {
        firsts_.fill(true);  // an empty key is held by every line, the empty one too
        empty_ = true;
      } else {
        firsts_[static_cast<unsigned char>(key[0])] = true;
      }
    }
  }
  // False only when the line holds none of the keys.
  constexpr bool MayHold(std::string_view line) const {
    return line.empty() ? empty_ : firsts_[static_cast<unsigned char>(line[0])];
  }

 private:
  std::array<bool, 256> firsts_{};
  bool empty_ = false;
};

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
