#pragma once

#include <QWidget>

namespace tevaris {

class Program;

// The splash: a click on its caption, photograph or wordmark opens the main window.
class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(Program& program);

  void ShowCentred();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& program_;
};

}  // namespace tevaris
