#pragma once

#include <QWidget>

namespace tevaris {

class FolderList;
class Program;

// The setup window: the user opens the simulator's saved-flights folder and presses Set Path.
class checkp : public QWidget {
  Q_OBJECT
 public:
  explicit checkp(Program& program);

  // Opens the folder list at its start folder and shows the window centred.
  void ShowForSetup();
  FolderList& Dir1() { return *dir1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Command1Click();

  Program& program_;
  FolderList* dir1_;
};

}  // namespace tevaris
