#pragma once

#include <QWidget>

namespace tevaris {

class Program;

// The main window: Load Flight Plan opens the compiler window of the saved flight's aircraft.
class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(Program& program);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Command3Click();
  void Command4Click();
  void Command5Click();

  Program& program_;
};

}  // namespace tevaris
