/*
 * Holds either a rectangle or a line and paints it; a filled outline_ marks the rectangle.
 */
#include "compiler/window/Shapes.h"

#include <QPainter>

namespace tevaris {

WindowShape::WindowShape(const QRect& rect, const QColor& colour, QObject* parent)
    : QObject(parent), outline_(rect), colour_(colour) {}

WindowShape::WindowShape(const QLine& line, const QColor& colour, QObject* parent)
    : QObject(parent), line_(line), colour_(colour) {}

void WindowShape::Paint(QPainter& painter) const {
  QPen pen(colour_, 1);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (outline_) {
    // drawRect reaches one pixel past the given size, so a width of 10 is passed as 9.
    painter.drawRect(outline_->adjusted(0, 0, -1, -1));
  } else {
    painter.drawLine(line_);
  }
}

}  // namespace tevaris
