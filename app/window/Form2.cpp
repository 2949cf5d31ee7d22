/*
 * Builds the main window and leads from it to a compiler window. Load Flight Plan reads the
 * aircraft title from the saved flight, matches it to the fleet and asks Program for that
 * aircraft's window; if a step fails, a message says why and this window stays. Compile Adventure
 * only shows a message here, while Exit and the title bar end the program. Once a compiler window
 * is shown this one is hidden, not destroyed, so Program can show it again.
 */
#include "app/window/Form2.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>

#include "app/StartUp.h"
#include "app/window/Pictures.h"
#include "app/window/Program.h"
#include "common/Messages.h"
#include "common/SavedFlightFolder.h"
#include "compiler/window/CompilerForm.h"
#include "compiler/window/UiServices.h"

namespace tevaris {

namespace {

QLabel* Picture(const char* name, const char* asset, const QRect& box, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setPixmap(AssetPicture(asset));
  // The pixmap is not scaled, so a picture larger than its box loses its right and bottom parts.
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setGeometry(box);
  return picture;
}

PictureButton* Button(const char* name, const char* face, const char* words, const QRect& box,
                      QWidget* parent) {
  auto* button = new PictureButton(AssetPicture(face), QString::fromLatin1(words), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(box);
  return button;
}

}  // namespace

Form2::Form2(Program& program) : QWidget(nullptr), program_(program) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Tevarisr - Main Interface"));
  setWindowIcon(QIcon(QStringLiteral(":/assets/tevaris.ico")));
  setFixedSize(Twips(11880), Twips(8595));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* picture1 = new QWidget(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  // The panel runs from x = -2 to 788 in a window 792 pixels wide, and is 570 high in one of 573.
  // The strips left at the right and bottom show the window's own background, which is why both
  // use the same white palette.
  picture1->setGeometry(TwipsRect(-30, 0, 11850, 8550));
  picture1->setAutoFillBackground(true);
  picture1->setPalette(white);

  Picture("Picture5", "banner.bmp", TwipsRect(15, 465, 2025, 4350), picture1);
  const QPixmap wordmark = AssetPicture("wordmark.gif");
  QLabel* picture3 = Picture("Picture3", "wordmark.gif", {}, picture1);
  // Replaces the empty box given above, since the size comes from the picture. -450 twips are -30
  // pixels, so the leftmost 30 pixels of the wordmark lie outside the panel and are not drawn.
  picture3->setGeometry(QRect(TwipsRect(-450, 30, 2295, 405).topLeft(), wordmark.size()));
  Picture("Picture2", "crew.jpg", TwipsRect(3915, 1395, 5925, 3810), picture1);

  auto* label2 = new QLabel(QStringLiteral("Welcome aboard..."), picture1);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(TwipsRect(4080, 795, 4665, 600));
  label2->setFont(SansSerifFont(24, true));
  label2->setAutoFillBackground(true);
  QPalette greeting = label2->palette();
  greeting.setColor(QPalette::WindowText, QColor(0xFF, 0x80, 0x00));
  greeting.setColor(QPalette::Window, Qt::white);
  label2->setPalette(greeting);
  label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  PictureButton* command4 = Button("Command4", "button_compile.bmp", "Compile Adventure",
                                   TwipsRect(-15, 5310, 2010, 405), picture1);
  PictureButton* command5 =
      Button("Command5", "button_exit.bmp", "Exit", TwipsRect(0, 5730, 2010, 405), picture1);
  // On the window itself, in front of the panel.
  PictureButton* command3 = Button("Command3", "button_load.bmp", "Load Flight Plan",
                                   TwipsRect(-15, 4860, 2010, 405), this);
  // Its position counts from the window, that of the other two buttons from the panel, which
  // starts 2 pixels further left. The same -15 twips therefore put this button at x = -1 and
  // Command4 at x = -3 of the window.
  command3->raise();

  connect(command3, &QPushButton::clicked, this, &Form2::Command3Click);
  connect(command4, &QPushButton::clicked, this, &Form2::Command4Click);
  connect(command5, &QPushButton::clicked, this, &Form2::Command5Click);
  // The buttons are created in the order 4, 5, 3; without these calls Tab would follow that order.
  setTabOrder(command3, command4);
  setTabOrder(command4, command5);
}

void Form2::Command3Click() {
  const std::optional<std::string> title = ReadAircraftTitle(SavedFlightPath());
  if (!title) {
    UiMessages().Show(MissingSavedFlightMessage);
    return;
  }
  // An empty title comes here too; if it matches nothing, NoFleetAircraftMessage has its own
  // wording for it.
  const std::optional<AircraftWindow> window = MatchFleetTitle(*title);
  if (!window) {
    // No compiler window to go on in: the main window stays and says why.
    UiMessages().Show(NoFleetAircraftMessage(*title));
    return;
  }
  // The compiler window shows before this one hides, and a later load for the same aircraft gets
  // the same window back.
  program_.CompilerWindow(*window).ShowForm();
  hide();
}

void Form2::Command4Click() { UiMessages().Show(LoadPlanFirstMessage); }

void Form2::Command5Click() { EndProgram(0); }

void Form2::closeEvent(QCloseEvent* event) {
  // Closed from its title bar: the program ends as Exit does.
  event->accept();
  EndProgram(0);
}

}  // namespace tevaris
