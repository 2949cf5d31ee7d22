/*
 * Converts between the byte strings of the record and the QString of the controls. The platform
 * switch gives DecodeAnsi and EncodeAnsi either the system converter or the Windows-1252 lookup,
 * and both branches report loss through the same flag. CodePageDecimalSign relies on that flag to
 * choose its fallback.
 */
#include "compiler/window/AnsiText.h"

#include <QList>
#include <QLocale>

#include "common/Windows1252.h"

#ifdef _WIN32
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace tevaris {

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) {
    // Plain char may be signed; without the unsigned cast, bytes from 0x80 up would reach the
    // lookup as negative numbers.
    text.append(QChar(static_cast<char16_t>(Windows1252Char(static_cast<unsigned char>(b)))));
  }
  return text;
}

std::string EncodeWindows1252(const QString& text, bool* lossy) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  bool lost = false;
  // Whole code points are encoded, so an emoji, two units in a QString, becomes one '?' instead of
  // two.
  for (char32_t c : text.toUcs4()) {
    const std::optional<char> b = Windows1252Byte(c);
    if (!b) lost = true;
    bytes.push_back(b.value_or('?'));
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

std::string CodePageDecimalSign(const QLocale& locale) {
  bool lossy = false;
  const std::string sign = EncodeAnsi(locale.decimalPoint(), &lossy);
  // A sign the code page lacks arrives as '?', not as an empty text, so the flag has to be tested
  // too.
  return lossy || sign.empty() ? "." : sign;
}

}  // namespace tevaris
