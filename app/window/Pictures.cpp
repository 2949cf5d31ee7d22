/*
 * Supplies the look the windows share: fonts, pictures from the resources, centring and two
 * widgets. Each font function looks up its family on the first call and keeps it for the whole
 * run, so the application object must exist before then. ClickLabel turns a press and release into
 * one signal; PictureButton leaves the button's behaviour to QPushButton and replaces only its
 * painting.
 */
#include "app/window/Pictures.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tevaris {

namespace {

QString FirstFamily(const QStringList& families) {
  for (const QString& family : families) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  return QString();
}

}  // namespace

QFont SansSerifFont(qreal pointSize, bool bold) {
  // MS Sans Serif itself is a bitmap face in few sizes (and so is Wine's clone of it); its
  // scalable successor comes first, then free faces of a like build.
  static const QString family = [] {
    for (const QString& candidate :
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
          QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
          QStringLiteral("DejaVu Sans")}) {
      // Being installed is not enough: a bitmap face would pass the first test but look coarse at
      // sizes such as 13.5 or 24 points.
      if (QFontDatabase::hasFamily(candidate) && QFontDatabase::isSmoothlyScalable(candidate))
        return candidate;
    }
    return QStringLiteral("Sans Serif");
  }();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont HeadingFont(qreal pointSize) {
  static const QString family = [] {
    const QString found =
        FirstFamily({QStringLiteral("Haettenschweiler"), QStringLiteral("Liberation Sans Narrow"),
                     QStringLiteral("Arial Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    return found.isEmpty() ? QStringLiteral("Sans Serif") : found;
  }();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(true);
  // Reached with the fallback name when that is no installed family. The listed faces are narrow
  // already and must not be condensed again.
  if (!QFontDatabase::hasFamily(family)) font.setStretch(QFont::Condensed);
  return font;
}

QPixmap AssetPicture(const char* name) {
  return QPixmap(QStringLiteral(":/assets/") + QString::fromLatin1(name));
}

void CentreOnScreen(QWidget& window) {
  // Without a screen the window stays where it is. On an available area of 1920 by 1040 at the
  // origin, a window of 460 by 308 goes to (959 - 229, 519 - 153) = (730, 366).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  // Each press overwrites the flag, so pressing another button while the left one is held cancels
  // the click.
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  // Emitted last, when the state is reset, because a receiver may hide the window.
  if (click) emit clicked();
}

PictureButton::PictureButton(const QPixmap& face, const QString& words, QWidget* parent)
    : QPushButton(parent), face_(face) {
  setAccessibleName(words);
  setToolTip(words);
  setAutoDefault(true);  // Enter presses it when it has the focus, as Space does
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Adding 1 to all four edges shifts the picture by a pixel down and right without resizing it.
  const QRect face = isDown() ? rect().adjusted(1, 1, 1, 1) : rect();
  painter.drawPixmap(face, face_);
  if (isDown()) painter.fillRect(rect(), QColor(0, 0, 0, 40));
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

}  // namespace tevaris
