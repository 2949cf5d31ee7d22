/*
 * Lays out the splash from coordinates in twips and passes a click on its caption, photograph or
 * wordmark to Program::OpenMainWindow, which hides this window and shows the main one. Closing it
 * from the title bar ends the program instead.
 */
#include "app/window/Form1.h"

#include <QCloseEvent>
#include <QIcon>

#include "app/window/Pictures.h"
#include "app/window/Program.h"
#include "compiler/window/UiServices.h"
#include "compiler/window/WindowLook.h"

namespace tevaris {

Form1::Form1(Program& program) : QWidget(nullptr), program_(program) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tevaris"));
  setWindowIcon(QIcon(QStringLiteral(":/assets/tevaris.ico")));
  setFixedSize(Twips(7545), Twips(4635));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, FieldOrange);
  setPalette(background);

  auto* picture2 = new ClickLabel(this);
  picture2->setObjectName(QStringLiteral("Picture2"));
  picture2->setGeometry(TwipsRect(915, 405, 5925, 3810));
  picture2->setPixmap(AssetPicture("crew.jpg"));  // at its own size, cut at the box's edges
  picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // A child of the photograph, so its position counts from the photograph's corner and it is cut
  // at that edge: 1470 and -15 twips become 98 and -1 pixels.
  auto* picture4 = new ClickLabel(picture2);
  picture4->setObjectName(QStringLiteral("Picture4"));
  const QPixmap wordmark = AssetPicture("wordmark.gif");
  picture4->setPixmap(wordmark);
  // Only the corner of the box is used; the size is the picture's own, so nothing of it is cut by
  // a smaller label.
  picture4->setGeometry(QRect(TwipsRect(1470, -15, 2295, 405).topLeft(), wordmark.size()));

  auto* label2 = new ClickLabel(QStringLiteral("Wendrel"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(TwipsRect(2010, 30, 3765, 405));
  label2->setFont(SansSerifFont(13.5, false));
  QPalette caption = label2->palette();
  caption.setColor(QPalette::WindowText,
                   palette().color(QPalette::Active, QPalette::HighlightedText));
  label2->setPalette(caption);
  label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label2->raise();  // above the photograph

  // The wordmark needs its own connection: ClickLabel accepts mouse events, so a click on it does
  // not reach the photograph beneath.
  for (ClickLabel* control : {label2, picture2, picture4})
    connect(control, &ClickLabel::clicked, this, [this] { program_.OpenMainWindow(); });
}

void Form1::ShowCentred() {
  CentreOnScreen(*this);
  show();
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closed from its title bar: the program ends as Exit does.
  event->accept();
  EndProgram(0);
}

}  // namespace tevaris
