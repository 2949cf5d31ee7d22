#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

namespace tevaris {

// Twips of the window design to logical pixels (15 twips to a pixel at 96 dots per inch).
constexpr int Twips(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// MS Sans Serif where present (Wine's clone where installed), else the nearest sans serif.
QFont SansSerifFont(qreal pointSize, bool bold);
// The setup heading: Haettenschweiler where present, else a condensed bold face.
QFont HeadingFont(qreal pointSize);

QPixmap AssetPicture(const char* name);

// Places a window not yet shown in the middle of the screen.
void CentreOnScreen(QWidget& window);

// A picture box or label with a Click: pressed and released over it with the left button.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// A push button whose face is a picture filling the whole button; the face's words are its
// accessible name.
class PictureButton : public QPushButton {
  Q_OBJECT
 public:
  PictureButton(const QPixmap& face, const QString& words, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap face_;
};

}  // namespace tevaris
