#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "common/FleetTitles.h"

namespace tevaris {

class CompilerForm;
class Form1;
class Form2;
class checkp;

// The program's windows, made when first needed and kept until the program ends. The working
// folder is the current directory.
class Program : public QObject {
  Q_OBJECT
 public:
  Program();
  ~Program() override;

  // Start-up before any window is visible, then the setup window or the splash. A file failure is
  // reported and ends the program.
  void Start();

  checkp& SetupWindow();
  Form1& Splash();
  Form2& MainWindow();
  CompilerForm& CompilerWindow(AircraftWindow window);

  // Null until made.
  checkp* ExistingSetupWindow() const { return setup_.get(); }
  Form2* ExistingMainWindow() const { return main_.get(); }
  CompilerForm* ExistingCompilerWindow(AircraftWindow window) const;

  // The splash shows first after start-up or after Set Path.
  void ShowSplash();
  // Makes the main window if needed, hides the splash and shows the main window.
  void OpenMainWindow();

 private:
  std::unique_ptr<checkp> setup_;
  std::unique_ptr<Form1> splash_;
  std::unique_ptr<Form2> main_;
  std::map<AircraftWindow, std::unique_ptr<CompilerForm>> compilers_;
  bool closing_ = false;
};

}  // namespace tevaris
