#include "compiler/window/AnsiText.h"

#include <QList>
#include <array>

#ifdef _WIN32
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace tevaris {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool EncodeChar(char32_t c, char& out) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    out = static_cast<char>(c);
    return true;
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

}  // namespace

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    const char16_t c = (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t{byte};
    text.append(QChar(c));
  }
  return text;
}

std::string EncodeWindows1252(const QString& text, bool* lossy) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  bool lost = false;
  for (char32_t c : text.toUcs4()) {
    char b = '?';
    if (!EncodeChar(c, b)) lost = true;
    bytes.push_back(b);
  }
  if (lossy) *lossy = lost;
  return bytes;
}

#ifdef _WIN32

// On Windows the system converter is the active ANSI code page.
QString DecodeAnsi(std::string_view bytes) {
  QStringDecoder decoder(QStringConverter::System);
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string EncodeAnsi(const QString& text, bool* lossy) {
  QStringEncoder encoder(QStringConverter::System);
  const QByteArray bytes = encoder.encode(text);
  // The code page writes '?' for what it cannot hold; a round trip shows whether that happened.
  if (lossy) *lossy = DecodeAnsi(std::string_view(bytes.constData(), bytes.size())) != text;
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

#else

QString DecodeAnsi(std::string_view bytes) { return DecodeWindows1252(bytes); }
std::string EncodeAnsi(const QString& text, bool* lossy) { return EncodeWindows1252(text, lossy); }

#endif

}  // namespace tevaris
