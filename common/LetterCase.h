#pragma once

#include <string>
#include <string_view>

namespace tevaris {

// The system's letter-case mapping for names and keys: a to z become A to Z, every other byte
// stays as it is.
inline char UpperCaseLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCaseLetter(c);
  return upper;
}

}  // namespace tevaris
