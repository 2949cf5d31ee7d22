#include "compiler/window/FieldEdit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTimerEvent>

namespace tevaris {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { RestartBlink(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { RestartBlink(); });
}

void FieldEdit::RestartBlink() {
  cursorOn_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (isReadOnly() && hasFocus() && flashTime >= 2) {
    blink_.start(flashTime / 2, this);
  } else {
    blink_.stop();
  }
  update();
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  RestartBlink();
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  blink_.stop();
  update();
}

void FieldEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  cursorOn_ = !cursorOn_;
  update();
}

void FieldEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // An editable field draws its own cursor.
  if (!isReadOnly() || !hasFocus() || !cursorOn_) return;
  if (hasSelectedText() && !style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, this)) return;
  // The cursor stands in the middle of the rectangle that the line edit gives for it, as high as
  // the line, in the text colour.
  const QRect around = cursorRect();
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  QPainter painter(this);
  painter.fillRect(QRect(around.left() + around.width() / 2, around.top(), width, around.height() - 1),
                   palette().color(QPalette::Text));
}

}  // namespace tevaris
