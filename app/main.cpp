#include <QApplication>
#include <QLocale>

#include "app/window/Program.h"
#include "common/NumberText.h"
#include "compiler/window/AnsiText.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tevaris"));
  // Every window's closing ends the program on its own; hiding one never does.
  QApplication::setQuitOnLastWindowClosed(false);

  // Numbers in the fields use the decimal sign of the user's settings; one the code page cannot
  // hold falls back to the point. Nothing else sets it.
  tevaris::SetDecimalSign(tevaris::CodePageDecimalSign(QLocale()));

  tevaris::Program program;
  program.Start();
  return QApplication::exec();
}
