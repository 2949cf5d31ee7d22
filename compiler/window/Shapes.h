#pragma once

#include <QColor>
#include <QLine>
#include <QObject>
#include <QRect>
#include <optional>

class QPainter;

namespace tevaris {

// A rectangle outline or a straight line of the design, painted by its window on the window's own
// background. Drawn with a pen one device pixel wide, every edge shows at any display scale;
// a child widget of its own would clip its edges once logical pixels are no whole device pixels.
class WindowShape : public QObject {
  Q_OBJECT

 public:
  // An outline, not filled, over the pixels of rect.
  WindowShape(const QRect& rect, const QColor& colour, QObject* parent);
  // A line between two pixels of the window, both included.
  WindowShape(const QLine& line, const QColor& colour, QObject* parent);

  QColor Colour() const { return colour_; }
  void Paint(QPainter& painter) const;

 private:
  std::optional<QRect> outline_;
  QLine line_;
  QColor colour_;
};

}  // namespace tevaris
