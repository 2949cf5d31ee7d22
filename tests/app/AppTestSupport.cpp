/*
 * Runs the program's windows inside the test process. SetUp gives each test its own working folder
 * and diverts messages and the program's end to the test, so it has to run before a Program is
 * made. The folder list helpers and Click then send mouse events as a user would, and the picture
 * helpers measure a grabbed window in logical pixels whatever the display scale. TearDown takes
 * the program down before the hooks and the folder it relies on.
 */
#include "tests/app/AppTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "common/SavedFlightFolder.h"
#include "common/TextFile.h"
#include "compiler/window/UiServices.h"

namespace tevaris::test {

namespace fs = std::filesystem;

void ThrowProgramEnded(int exitCode) { throw ProgramEnded{exitCode}; }

QApplication& App() {
  // QApplication keeps references to argc and argv, so both have to live as long as it does.
  static int argc = 1;
  static char name[] = "app_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    // Tests close and hide the last visible window; Qt must not take that as a request to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    return made;
  }();
  return *app;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}


QListWidgetItem* ItemShowing(FolderList& list, const QString& name) {
  // Spaces around an entry's text are ignored, and the first match wins.
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->text().trimmed() == name) return list.item(i);
  }
  return nullptr;
}

void Highlight(FolderList& list, QListWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
  // list itself.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

void Open(FolderList& list, QListWidgetItem* item) {
  ASSERT_NE(item, nullptr);
  const QPoint at = list.visualItemRect(item).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void OpenByClicks(FolderList& list, const fs::path& path) {
  // relative_path drops the root, so /tmp/x opens tmp and then x. Each entry is looked up afresh
  // because opening a folder changes the list. A failed ASSERT leaves only this helper; the
  // calling test runs on.
  for (const fs::path& part : path.relative_path()) {
    QListWidgetItem* item = ItemShowing(list, QString::fromStdString(part.string()));
    ASSERT_NE(item, nullptr) << part << " not listed in " << list.openFolder().toStdString();
    Open(list, item);
  }
}

void AppTest::SetUp() {
  App();
  SetUiMessages(&messages);
  SetProgramEndHook(&ThrowProgramEnded);
  // This folder is shared by the whole process, so a value left by an earlier test is cleared.
  SetSavedFlightFolder("none");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Names of parameterised tests hold a slash, which would otherwise split the folder name.
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  // Runs of the same test at another display scale go on at the same time.
  work = fs::temp_directory_path() /
         ("tevaris_app_" + name + "_" + std::to_string(QCoreApplication::applicationPid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // Copies, so that tests can delete and append to files without touching the source tree.
  fs::copy(fs::path(TEVARIS_SOURCE_DIR) / "lib", work / "lib", fs::copy_options::recursive);
  fs::copy(fs::path(TEVARIS_SOURCE_DIR) / "samples", work / "samples", fs::copy_options::recursive);
  previousFolder_ = fs::current_path();
  fs::current_path(work);
}

void AppTest::TearDown() {
  program.reset();
  SetUiMessages(nullptr);
  SetProgramEndHook(nullptr);
  SetFileFaultHook(nullptr);
  // Some platforms refuse to remove the current directory, so it is left first.
  fs::current_path(previousFolder_);
  std::error_code ec;
  // With an error code a failed clean-up does not throw.
  fs::remove_all(work, ec);
}

fs::path AppTest::SavedFlights(std::string_view aircraft) const {
  return work / "samples" / std::string(aircraft) / "Flight Simulator Files";
}

std::string AppTest::StoredFolder(std::string_view aircraft) const {
  return SavedFlights(aircraft).string() + "\\";
}

void AppTest::Settings(const std::string& bytes) { WriteBytes(work / "tevaris.ini", bytes); }

std::string AppTest::SettingsBytes() const { return ReadBytes(work / "tevaris.ini"); }

Program& AppTest::Start() {
  // The old program goes before the new one is built; assigning alone would build the new one
  // while the old still stood.
  program.reset();
  program = std::make_unique<Program>();
  program->Start();
  return *program;
}

std::vector<std::string> AppTest::VisibleWindows() {
  std::vector<std::string> names;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) names.push_back(widget->objectName().toStdString());
  }
  // Qt promises no order for top-level widgets; sorting lets tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

QWidget* AppTest::TopLevel(const char* objectName) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(objectName)) return widget;
  }
  return nullptr;
}

void AppTest::Click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

QImage AppTest::SaveScreenshot(QWidget& window, const char* name) {
  const QImage image = window.grab().toImage();
  const qreal scale = image.devicePixelRatio();
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString folder = QStringLiteral(TEVARIS_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(image.save(folder + "/" + QString::fromLatin1(name) + suffix + ".png")) << name;
  return image;
}

QRect AppTest::PlaceIn(QWidget& window, QWidget& control) {
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

double AppTest::PictureDistance(const QImage& image, QWidget& window, QWidget& picture, const char* asset,
                                QRect part) {
  const QImage source = QImage(QStringLiteral(":/assets/") + QString::fromLatin1(asset)).convertToFormat(QImage::Format_RGB32);
  // 255 is the largest possible distance, so a missing picture, or one with nothing showing, fails
  // a less-than check.
  if (source.isNull()) return 255;
  if (part.isNull()) part = source.rect();
  part &= source.rect() & picture.rect();
  // Only what shows inside the window.
  const QPoint origin = PlaceIn(window, picture).topLeft();
  // The window is moved into the picture's coordinates: in a window 500 wide, a picture at x 400
  // keeps its columns 0 to 99.
  part &= window.rect().translated(-origin);
  if (part.isEmpty()) return 255;
  const qreal scale = image.devicePixelRatio();
  const QRect box = part.translated(origin);
  const QRect device(QPoint(qRound(box.left() * scale), qRound(box.top() * scale)),
                     QSize(qRound(box.width() * scale), qRound(box.height() * scale)));
  // The device pixels are scaled back to logical size, so each lines up with one source pixel: at
  // scale 1.5 a box 100 wide is cut out as 150 and shrunk to 100.
  const QImage shown = image.copy(device)
                           .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int y = 0; y < part.height(); ++y) {
    for (int x = 0; x < part.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = source.pixel(part.left() + x, part.top() + y);
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  }
  return sum / (3.0 * part.width() * part.height());
}

int AppTest::PixelsLike(const QImage& image, const QRect& box, const std::function<bool(QColor)>& like) {
  const qreal scale = image.devicePixelRatio();
  int count = 0;
  // QRect's bottom is its last row, hence the 1 added. Top 10 and height 5 at scale 1.5 give rows
  // 15 to 22.
  for (int y = qRound(box.top() * scale); y < qRound((box.bottom() + 1) * scale); ++y) {
    for (int x = qRound(box.left() * scale); x < qRound((box.right() + 1) * scale); ++x) {
      if (image.valid(x, y) && like(image.pixelColor(x, y))) ++count;
    }
  }
  return count;
}

}  // namespace tevaris::test
