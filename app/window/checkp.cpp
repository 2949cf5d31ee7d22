/*
 * Has the user choose the saved-flights folder and stores it before the splash shows. Set Path
 * encodes the open folder, hands it to StoreSavedFlightFolder, then hides this window and asks
 * Program for the splash. A refused folder brings a message and leaves the window open for another
 * try, whereas a failed write is reported and ends the program.
 */
#include "app/window/checkp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "app/StartUp.h"
#include "app/window/FolderList.h"
#include "app/window/Pictures.h"
#include "app/window/Program.h"
#include "common/FileError.h"
#include "compiler/window/AnsiText.h"
#include "compiler/window/UiServices.h"

namespace tevaris {

checkp::checkp(Program& program) : QWidget(nullptr), program_(program) {
  setObjectName(QStringLiteral("checkp"));
  setWindowTitle(QStringLiteral("Adventure Compiler Setup"));
  setFixedSize(Twips(6900), Twips(4620));

  auto* label23 = new QLabel(QStringLiteral("Set Your Saved Flight Path"), this);
  label23->setObjectName(QStringLiteral("Label23"));
  label23->setGeometry(TwipsRect(1770, 210, 3315, 390));
  label23->setFont(HeadingFont(14.25));
  label23->setAutoFillBackground(true);
  QPalette heading = label23->palette();
  heading.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
  heading.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  label23->setPalette(heading);
  label23->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Owned by this window as its parent; dir1_ only points to it.
  dir1_ = new FolderList(this);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  dir1_->setGeometry(TwipsRect(1065, 705, 4455, 2790));

  auto* command1 = new QPushButton(QStringLiteral("Set Path"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setGeometry(TwipsRect(5280, 3825, 885, 405));
  command1->setAutoDefault(true);  // Enter presses it when it has the focus
  connect(command1, &QPushButton::clicked, this, &checkp::Command1Click);

  setTabOrder(dir1_, command1);
  dir1_->setFocus();
}

void checkp::ShowForSetup() {
  dir1_->setOpenFolder(FolderList::StartFolder());
  CentreOnScreen(*this);
  show();
  dir1_->setFocus();
}

void checkp::Command1Click() {
  // The settings file and the file layer hold paths in the ANSI code page.
  bool lossy = false;
  const std::string folder = EncodeAnsi(dir1_->openFolder(), &lossy);
  // Both tests are needed: a folder that is no saved-flights folder should get the plain message
  // further down, whether or not its path could be stored.
  if (lossy && IsSavedFlightsFolder(folder)) {
    UiMessages().Show(UnstorablePathMessage);
    return;
  }
  bool stored = false;
  try {
    // The same empty working folder as in Program::Start, so the next start reads the file written
    // here.
    stored = StoreSavedFlightFolder("", folder);
  } catch (const FileError& error) {
    ReportAndEnd(error);
  }
  if (!stored) {
    UiMessages().Show(IncorrectPathMessage);
    return;
  }
  // Hidden rather than closed, because closeEvent would end the program.
  hide();
  program_.ShowSplash();
}

void checkp::closeEvent(QCloseEvent* event) {
  // Closed from its title bar: nothing is written, and the program ends as Exit does.
  event->accept();
  EndProgram(0);
}

}  // namespace tevaris
