#pragma once

#include <QWidget>
#include <memory>

#include "common/FleetTitles.h"
#include "compiler/FlightInfo.h"

namespace tevaris {

// One compiler window: the window design bound to the FlightInfo of one aircraft profile.
class CompilerForm : public QWidget {
  Q_OBJECT

 public:
  explicit CompilerForm(AircraftWindow window, QWidget* parent = nullptr);
  ~CompilerForm() override;

  // The first call loads the saved flight before the window becomes visible, then shows it
  // centred with the focus in Text1. Later calls only make it visible again.
  void ShowForm();

  FlightInfo& Info();
  AircraftWindow Window() const;

 signals:
  // The compile refused the aircraft title and this window has hidden itself.
  void mainWindowRequested();

 protected:
  // Closing from the title bar ends the program, as Exit does: the main window is hidden then.
  void closeEvent(QCloseEvent* event) override;
  // The outlines and lines of the design.
  void paintEvent(QPaintEvent* event) override;

 private:
  class Private;
  std::unique_ptr<Private> d_;
};

}  // namespace tevaris
