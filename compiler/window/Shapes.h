#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace tevaris {

// A rectangle outline drawn on the window, not filled, letting clicks through.
class OutlineShape : public QWidget {
 public:
  OutlineShape(const QRect& rect, const QColor& colour, QWidget* parent);
  QColor Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// A straight line between two points of the window (in the parent's pixels), one pixel wide.
class LineShape : public QWidget {
 public:
  LineShape(QPoint from, QPoint to, const QColor& colour, QWidget* parent);
  QColor Colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint from_, to_;
  QColor colour_;
};

}  // namespace tevaris
