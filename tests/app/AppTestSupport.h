#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FolderList.h"
#include "app/window/Program.h"
#include "common/Messages.h"
#include "tests/support/OnDisk.h"

namespace tevaris::test {

// The program's end, turned into an exception the test can catch.
struct ProgramEnded {
  int exitCode;
};
[[noreturn]] void ThrowProgramEnded(int exitCode);

class RecordedMessages : public MessageSink {
 public:
  void Show(std::string_view text) override {
    texts.emplace_back(text);
    if (onShow) onShow();
  }
  std::vector<std::string> texts;
  std::function<void()> onShow;  // runs while the message is "open"
};

QApplication& App();

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
using testsupport::OnDisk;

// The folder list's entry that shows name; null when none does.
QListWidgetItem* ItemShowing(FolderList& list, const QString& name);
// A click on an entry: highlights it only.
void Highlight(FolderList& list, QListWidgetItem* item);
// A double click on an entry: opens it.
void Open(FolderList& list, QListWidgetItem* item);
// Opens each folder of an absolute path in turn, by double clicks, from the list's root.
void OpenByClicks(FolderList& list, const std::filesystem::path& path);

// A temporary working folder holding the script library and a copy of the sample saved-flights
// folders; the test runs with it as the current directory, as the program does.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path SavedFlights(std::string_view aircraft) const;
  // The settings line that points at one sample's saved-flights folder.
  std::string StoredFolder(std::string_view aircraft) const;
  void Settings(const std::string& bytes);
  std::string SettingsBytes() const;

  // A fresh program, started as main does.
  Program& Start();
  // The visible top-level windows of the program, by object name.
  static std::vector<std::string> VisibleWindows();
  static QWidget* TopLevel(const char* objectName);
  template <typename T = QWidget>
  static T* Find(QWidget& window, const char* objectName) {
    return window.findChild<T*>(QString::fromLatin1(objectName));
  }
  static void Click(QWidget* widget);
  // Grabs the window and saves it for review, named with the display scale where it is not 1.
  static QImage SaveScreenshot(QWidget& window, const char* name);
  // Where a control lies in its window, in the window's logical pixels.
  static QRect PlaceIn(QWidget& window, QWidget& control);
  // How far a grabbed window strays from a built-in picture shown in a picture box at its own size
  // from the box's top-left corner: the mean difference of a colour channel, 0 to 255, at any
  // display scale. Only the part of the picture given (all of it by default) that shows.
  static double PictureDistance(const QImage& image, QWidget& window, QWidget& picture, const char* asset,
                                QRect part = {});
  // The device pixels of a grabbed window's box whose colour is like one the test looks for.
  static int PixelsLike(const QImage& image, const QRect& box, const std::function<bool(QColor)>& like);

  RecordedMessages messages;
  std::filesystem::path work;
  std::unique_ptr<Program> program;

 private:
  std::filesystem::path previousFolder_;
};

}  // namespace tevaris::test
