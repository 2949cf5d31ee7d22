#pragma once

#include <QBasicTimer>
#include <QLineEdit>

namespace tevaris {

// A one-line field of a compiler window. A locked one refuses changes but still takes the
// cursor: it shows the blinking text cursor as an editable field does, so a keyboard user sees
// where the focus is.
class FieldEdit : public QLineEdit {
 public:
  explicit FieldEdit(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Shows the cursor at once and blinks it from there while a locked field has the focus.
  void RestartBlink();

  QBasicTimer blink_;
  bool cursorOn_ = false;
};

}  // namespace tevaris
