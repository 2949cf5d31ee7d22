#include "app/window/FolderList.h"

#include <QDir>
#include <QFileIconProvider>
#include <QKeyEvent>

namespace tevaris {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int IndentStep = 2;  // blanks per level

QString Native(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

// The open folder and its ancestors, root first.
QStringList Chain(const QString& folder) {
  QStringList chain;
  QDir dir(folder);
  chain.prepend(Native(dir.absolutePath()));
  while (!dir.isRoot() && dir.cdUp()) chain.prepend(Native(dir.absolutePath()));
  return chain;
}

QString ShownName(const QString& nativePath) {
  const QString name = QDir(nativePath).dirName();
  return QDir(nativePath).isRoot() || name.isEmpty() ? nativePath : name;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::openItem);
}

QString FolderList::StartFolder() {
#ifdef _WIN32
  return QStringLiteral("C:\\");
#else
  return QStringLiteral("/");
#endif
}

void FolderList::setOpenFolder(const QString& path) {
  openFolder_ = Native(QDir(path).absolutePath());
  clear();
  QFileIconProvider icons;
  const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);
  const QStringList chain = Chain(openFolder_);
  int depth = 0;
  QListWidgetItem* open = nullptr;
  for (const QString& folder : chain) {
    auto* item = new QListWidgetItem(folderIcon, QString(depth * IndentStep, QLatin1Char(' ')) + ShownName(folder), this);
    item->setData(PathRole, folder);
    open = item;
    ++depth;
  }
  const QDir dir(openFolder_);
  const QStringList children =
      dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDir::Name | QDir::IgnoreCase);
  for (const QString& child : children) {
    auto* item = new QListWidgetItem(folderIcon, QString(depth * IndentStep, QLatin1Char(' ')) + child, this);
    item->setData(PathRole, Native(dir.absoluteFilePath(child)));
  }
  setCurrentItem(open);
  scrollToItem(open, QAbstractItemView::PositionAtTop);
}

void FolderList::openItem(QListWidgetItem* item) {
  if (item) setOpenFolder(item->data(PathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    openItem(currentItem());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tevaris
