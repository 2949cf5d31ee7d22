#include "compiler/window/Shapes.h"

#include <QPainter>
#include <algorithm>

namespace tevaris {

OutlineShape::OutlineShape(const QRect& rect, const QColor& colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(rect);
}

void OutlineShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

LineShape::LineShape(QPoint from, QPoint to, const QColor& colour, QWidget* parent)
    : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
  const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
  setGeometry(QRect(topLeft, bottomRight));
  from_ = from - topLeft;
  to_ = to - topLeft;
}

void LineShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour_, 1));
  painter.drawLine(from_, to_);
}

}  // namespace tevaris
