#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

namespace tevaris {

// The core keeps every text as bytes of the ANSI code page, as the simulator's files hold them.
// The windows decode them only to show them and encode what the user types the same way: the
// active ANSI code page on Windows, Windows-1252 (the simulator's own) elsewhere.
QString DecodeAnsi(std::string_view bytes);

// A character that the code page cannot hold becomes '?'; lossy, when given, tells whether that
// happened.
std::string EncodeAnsi(const QString& text, bool* lossy = nullptr);

// Windows-1252 in both directions, on every system. Its five unassigned bytes map to the control
// characters of the same number, so every byte survives a round trip.
QString DecodeWindows1252(std::string_view bytes);
std::string EncodeWindows1252(const QString& text, bool* lossy = nullptr);

// The decimal sign of a locale's number settings in the code page; "." when the code page cannot
// hold it. The program decides the sign once, at start-up, with this.
std::string CodePageDecimalSign(const QLocale& locale);

}  // namespace tevaris
