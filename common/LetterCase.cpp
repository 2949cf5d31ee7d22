#include "common/LetterCase.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <array>
#endif

namespace tevaris {

#ifdef _WIN32

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // Whole texts, so that a double-byte code page keeps its pairs together.
  if (!upper.empty()) CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  return upper;
}

#else

namespace {

constexpr std::array<unsigned char, 256> MakeWindows1252Upper() {
  std::array<unsigned char, 256> upper{};
  for (unsigned c = 0; c < 256; ++c) upper[c] = static_cast<unsigned char>(c);
  for (unsigned c = 'a'; c <= 'z'; ++c) upper[c] = static_cast<unsigned char>(c - 0x20);
  for (unsigned c = 0xE0; c <= 0xFE; ++c) {
    if (c != 0xF7) upper[c] = static_cast<unsigned char>(c - 0x20);  // ÷ has no capital
  }
  upper[0x9A] = 0x8A;  // š Š
  upper[0x9C] = 0x8C;  // œ Œ
  upper[0x9E] = 0x8E;  // ž Ž
  upper[0xFF] = 0x9F;  // ÿ Ÿ
  return upper;
}

constexpr std::array<unsigned char, 256> kUpper = MakeWindows1252Upper();

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return upper;
}

#endif

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

}  // namespace tevaris
