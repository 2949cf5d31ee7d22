/*
 * Shows a folder tree as one flat list, rebuilt whole whenever a folder is opened. setOpenFolder
 * adds the chain of ancestors and then the subfolders, and stores each entry's full path and depth
 * as item data. The delegate reads the depth to indent the entry; openItem reads the path to open
 * it. Double click and Enter both go through openItem.
 */
#include "app/window/FolderList.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tevaris {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentStep = 10;  // pixels per level

// Draws each entry indented by its depth below the root.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Moves only the left edge, so the entry keeps its right edge: at depth 2 it starts 20 pixels
    // further in.
    indented.rect.adjust(index.data(DepthRole).toInt() * IndentStep, 0, 0, 0);
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Adds the same indent to the width, or deep entries would report less room than paint needs.
    return QStyledItemDelegate::sizeHint(option, index) +
           QSize(index.data(DepthRole).toInt() * IndentStep, 0);
  }
};

QString Native(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

// The open folder and its ancestors, root first.
QStringList Chain(const QString& folder) {
  // Each parent goes in front, so C:\A\B gives C:\, C:\A, C:\A\B. The folder itself is added
  // before the loop, so the chain is never empty, and a failing cdUp ends it early.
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
  setItemDelegate(new IndentDelegate(this));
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
  // Deletes every item, including the one openItem was called with, so that pointer must not be
  // used after this call.
  clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QStringList chain = Chain(openFolder_);
  int depth = 0;
  QListWidgetItem* open = nullptr;
  for (const QString& folder : chain) {
    auto* item = new QListWidgetItem(openIcon, ShownName(folder), this);
    item->setData(PathRole, folder);
    item->setData(DepthRole, depth);
    // Ends as the last entry of the chain, the open folder itself; it cannot stay null because the
    // chain has at least one entry.
    open = item;
    ++depth;
  }
  const QDir dir(openFolder_);
  const QStringList children = dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                             QDir::Name | QDir::IgnoreCase);
  for (const QString& child : children) {
    auto* item = new QListWidgetItem(closedIcon, child, this);
    item->setData(PathRole, Native(dir.absoluteFilePath(child)));
    item->setData(DepthRole, depth);
  }
  setCurrentItem(open);
  scrollToItem(open, QAbstractItemView::PositionAtTop);
}

void FolderList::openItem(QListWidgetItem* item) {
  if (item) setOpenFolder(item->data(PathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  // Without a current item, Enter falls through to the base class like the other keys.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    openItem(currentItem());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tevaris
