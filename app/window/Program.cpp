/*
 * Owns the windows and moves the user between them: StartUp chooses setup or splash, setup leads
 * to the splash, the splash to the main window, and that to one compiler window per aircraft. Each
 * window is made on first use and the same one is returned afterwards.
 */
#include "app/window/Program.h"

#include "app/StartUp.h"
#include "app/window/Form1.h"
#include "app/window/Form2.h"
#include "app/window/checkp.h"
#include "common/FileError.h"
#include "compiler/window/CompilerForm.h"
#include "compiler/window/UiServices.h"

namespace tevaris {

Program::Program() = default;

Program::~Program() {
  // Taking the windows down with the program is no Terminate of the splash.
  closing_ = true;
  // The windows hold a reference to this object, so they go while it is still whole.
  compilers_.clear();
  main_.reset();
  setup_.reset();
  splash_.reset();
}

void Program::Start() {
  StartWindow first = StartWindow::Setup;
  try {
    // The empty working folder leaves the file names bare, so they are looked up in the current
    // directory.
    first = StartUp("");
  } catch (const FileError& error) {
    ReportAndEnd(error);
  }
  if (first == StartWindow::Setup) {
    SetupWindow().ShowForSetup();
  } else {
    ShowSplash();
  }
}

checkp& Program::SetupWindow() {
  if (!setup_) setup_ = std::make_unique<checkp>(*this);
  return *setup_;
}

Form1& Program::Splash() {
  if (!splash_) {
    splash_ = std::make_unique<Form1>(*this);
    // The splash's Terminate ends the program.
    connect(splash_.get(), &QObject::destroyed, this, [this] {
      if (!closing_) EndProgram(0);
    });
  }
  return *splash_;
}

Form2& Program::MainWindow() {
  if (!main_) main_ = std::make_unique<Form2>(*this);
  return *main_;
}

CompilerForm* Program::ExistingCompilerWindow(AircraftWindow window) const {
  const auto found = compilers_.find(window);
  return found == compilers_.end() ? nullptr : found->second.get();
}

CompilerForm& Program::CompilerWindow(AircraftWindow window) {
  // For a new aircraft this inserts a null entry, which the code below fills in place.
  // ExistingCompilerWindow uses find so that asking adds nothing.
  std::unique_ptr<CompilerForm>& form = compilers_[window];
  if (!form) {
    form = std::make_unique<CompilerForm>(window);
    connect(form.get(), &CompilerForm::mainWindowRequested, this, [this] {
      Form2& main = MainWindow();
      main.show();
      main.raise();
      main.activateWindow();
    });
  }
  return *form;
}

void Program::ShowSplash() { Splash().ShowCentred(); }

void Program::OpenMainWindow() {
  Form2& main = MainWindow();
  if (splash_) splash_->hide();
  main.show();
  main.raise();
  main.activateWindow();
}

}  // namespace tevaris
