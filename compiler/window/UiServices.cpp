#include "compiler/window/UiServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "compiler/window/AnsiText.h"

namespace tevaris {

namespace {

class MessageBoxes : public MessageSink {
 public:
  void Show(std::string_view text) override {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle.data(),
                                                           static_cast<qsizetype>(ApplicationTitle.size())),
                    DecodeAnsi(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  }
};

// What the operations hold: it forwards to the recorder while one is installed.
class CurrentMessages : public MessageSink {
 public:
  void Show(std::string_view text) override { (recorder ? *recorder : boxes).Show(text); }

  MessageSink* recorder = nullptr;
  MessageBoxes boxes;
};

CurrentMessages& Messages() {
  static CurrentMessages messages;
  return messages;
}

ProgramEndHook programEndHook = nullptr;

}  // namespace

MessageSink& UiMessages() { return Messages(); }

void SetUiMessages(MessageSink* sink) { Messages().recorder = sink; }

void SetProgramEndHook(ProgramEndHook hook) { programEndHook = hook; }

void EndProgram(int exitCode) {
  if (programEndHook) programEndHook(exitCode);
  // At once: no event loop turn, no window closes, nothing more is written.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

void ReportAndEnd(const FileError& error) {
  UiMessages().Show(error.message());
  EndProgram(1);
}

}  // namespace tevaris
