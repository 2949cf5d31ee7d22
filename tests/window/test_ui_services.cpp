/*
 * Checks the real message box, answered by a timer while it is open, and the text reported for a
 * file failure before the program ends.
 */
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "WindowTestSupport.h"

namespace tevaris::test {
namespace {

class UiServicesTest : public WindowTest {};

TEST_F(UiServicesTest, RealMessageBoxIsModalTitledTevarisWithOneOkButton) {
  SetUiMessages(nullptr);
  QString title, text;
  bool modal = false;
  int buttons = 0;
  // Queued before Show because the modal box blocks there; the timer fires in the box's own event
  // loop, and the click on OK lets Show return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    modal = box->isModal();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  // The single byte FC is ü in Latin-1, so reading the text as UTF-8 would lose it.
  UiMessages().Show("Flight Plan Z\xFCrich Loaded");
  EXPECT_EQ(title, "Tevaris");
  EXPECT_EQ(text, QString::fromUtf8("Flight Plan Zürich Loaded"));
  EXPECT_TRUE(modal);
  EXPECT_EQ(buttons, 1);
}

TEST_F(UiServicesTest, FileFailureIsReportedThenTheProgramEnds) {
  const FileError error("lib\\Tevaris.abl", "Cannot read the file", "Permission denied");
  try {
    ReportAndEnd(error);
  } catch (const ProgramEnded& ended) {
    EXPECT_NE(ended.exitCode, 0);
  }
#ifdef _WIN32
  const std::string shown = "lib\\Tevaris.abl";
#else
  const std::string shown = "lib/Tevaris.abl";
#endif
  // Comparing the whole list also proves that the failure is reported only once.
  EXPECT_EQ(messages.texts,
            (std::vector<std::string>{"Cannot read the file:\n" + shown + "\nPermission denied"}));
}

}  // namespace
}  // namespace tevaris::test
