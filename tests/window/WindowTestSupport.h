#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Messages.h"
#include "common/SavedFlightFolder.h"
#include "compiler/window/CompilerForm.h"
#include "compiler/window/UiServices.h"

namespace tevaris::test {

// The program's end, turned into an exception the test can catch.
struct ProgramEnded {
  int exitCode;
};
[[noreturn]] inline void ThrowProgramEnded(int exitCode) { throw ProgramEnded{exitCode}; }

class RecordedMessages : public MessageSink {
 public:
  void Show(std::string_view text) override {
    texts.emplace_back(text);
    if (onShow) onShow(texts.back());
  }
  std::vector<std::string> texts;
  std::function<void(const std::string&)> onShow;
};

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // The headless platform cannot raise a window; that is no news to the tests.
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (!message.startsWith(QLatin1String("This plugin does not support"))) previous(type, context, message);
        });
    return new QApplication(argc, argv);
  }();
  return *app;
}

inline std::string SampleFolderName(AircraftWindow window) { return std::string(WindowName(window)); }

// Every test works on its own copy of the sample saved-flights folders, in a temp working folder.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    SetUiMessages(&messages);
    SetProgramEndHook(&ThrowProgramEnded);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // Runs of the same test at other display scales go on at the same time.
    name += "_" + std::to_string(QCoreApplication::applicationPid());
    work = std::filesystem::temp_directory_path() / ("tevaris_window_" + name);
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::copy(std::filesystem::path(TEVARIS_SOURCE_DIR) / "samples", work / "samples",
                          std::filesystem::copy_options::recursive);
  }

  void TearDown() override {
    SetUiMessages(nullptr);
    SetProgramEndHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
  }

  std::filesystem::path SavedFlights(AircraftWindow window) const {
    return work / "samples" / SampleFolderName(window) / "Flight Simulator Files";
  }

  void UseSample(AircraftWindow window) {
    SetSavedFlightFolder(SavedFlights(window).string() + "/");
  }

  template <typename T = QLineEdit>
  static T* Find(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }

  RecordedMessages messages;
  std::filesystem::path work;
};

}  // namespace tevaris::test
