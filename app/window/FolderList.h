#pragma once

#include <QListWidget>
#include <QString>

namespace tevaris {

// The folder list of the setup window, after the fashion of a directory list: the open folder's
// chain from the root down, then the folders inside it, indented. Opening an entry (a double click,
// or Enter) makes it the open folder; highlighting one changes nothing. The value is the open
// folder, a full native path that ends in a separator only at a root ("C:\", "/").
class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);

  QString openFolder() const { return openFolder_; }
  void setOpenFolder(const QString& path);

  // "C:\" on Windows, "/" where paths have no drive letters.
  static QString StartFolder();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openItem(QListWidgetItem* item);
  QString openFolder_;
};

}  // namespace tevaris
