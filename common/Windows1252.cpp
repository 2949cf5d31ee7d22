/*
 * Converts text between the code page and UTF-8 one character at a time, with a code point as the
 * step between. One table holds the characters of bytes 0x80 to 0x9F and serves both directions,
 * indexed by byte one way and searched by character the other; the remaining bytes equal their
 * code points. Every byte string converts to UTF-8, while the way back gives up the whole string
 * at the first sequence or character it cannot take.
 */
#include "common/Windows1252.h"

#include <array>

namespace tevaris {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough because the characters passed here come from Windows1252Char, the highest
// being 0x2122. Byte 0x80 is 0x20AC and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character that starts at utf8[i], moving i past it; no value for an ill-formed sequence.
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= utf8.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(utf8[i++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are no characters.
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // more is at least 1 here and picks the smallest value that needs that many continuation bytes:
  // E0 80 80 decodes to 0, below 0x800, and is refused.
  if (c < kLeast[more] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return c;
}

}  // namespace

char32_t Windows1252Char(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<char> Windows1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // Unassigned bytes are found here as themselves, so character 0x81 gives byte 0x81, but
  // character 0x80 is in no slot and has no byte.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(utf8, Windows1252Char(static_cast<unsigned char>(b)));
  return utf8;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = NextUtf8(utf8, i);
    if (!c) return std::nullopt;
    const std::optional<char> b = Windows1252Byte(*c);
    if (!b) return std::nullopt;
    bytes += *b;
  }
  return bytes;
}

}  // namespace tevaris
