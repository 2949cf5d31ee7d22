#include "compiler/window/WindowLook.h"

#include <QFontDatabase>
#include <QStringList>

namespace tevaris {

namespace {

QString TahomaFamily() {
  static const QString family = [] {
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::hasFamily(tahoma)) return tahoma;
    // The free fallback: Liberation Sans, whose bold face is close to Tahoma's in width. Wine's
    // free Tahoma clone has no real bold face, so labels would lose their weight.
    const QString liberation = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(liberation)) return liberation;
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
