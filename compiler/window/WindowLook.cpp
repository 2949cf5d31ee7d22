#include "compiler/window/WindowLook.h"

#include <QFontDatabase>
#include <QStringList>

namespace tevaris {

namespace {

QString TahomaFamily() {
  static const QString family = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(tahoma)) return tahoma;
#ifndef _WIN32
    // Debian's fonts-wine puts its Tahoma clone beside Wine, outside the fonts that fontconfig
    // lists.
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
      QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    if (QFontDatabase::hasFamily(tahoma)) return tahoma;
#endif
    return QStringLiteral("Sans Serif");
  }();
  return family;
}

}  // namespace

QFont TahomaFont(qreal pointSize) {
  QFont font(TahomaFamily());
  font.setPointSizeF(pointSize);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace tevaris
