#include <QDir>
#include <QImage>
#include <QPixmap>

#include "WindowTestSupport.h"

namespace tevaris {
// Names the windows in the test list.
inline void PrintTo(AircraftWindow window, std::ostream* out) { *out << WindowName(window); }
}  // namespace tevaris

namespace tevaris::test {
namespace {

class ScreenshotTest : public WindowTest, public ::testing::WithParamInterface<AircraftWindow> {};

// Each window loaded with its sample flight, saved for review beside the design.
TEST_P(ScreenshotTest, SavesTheLoadedWindow) {
  const AircraftWindow window = GetParam();
  UseSample(window);
  CompilerForm form(window);
  form.ShowForm();
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back().rfind("Flight Plan ", 0), 0u) << messages.texts.back();
  const QImage image = form.grab().toImage();
  EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(792, 566));
  // The built-in pictures are there: the banner's orange shows at the window's left edge.
  EXPECT_EQ(image.pixelColor(QPoint(5, 100) * image.devicePixelRatio()).rgb() & 0xFFFFFF,
            QImage(":/assets/banner.bmp").pixelColor(5, window == AircraftWindow::CRJ ||
                                                               window == AircraftWindow::RJ85
                                                           ? 70
                                                           : 71).rgb() & 0xFFFFFF);
  const QString folder = QStringLiteral(TEVARIS_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  const QString name = QString::fromLatin1(WindowName(window).data(), WindowName(window).size());
  EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(SixWindows, ScreenshotTest,
                         ::testing::Values(AircraftWindow::B737, AircraftWindow::CRJ,
                                           AircraftWindow::A320, AircraftWindow::A300,
                                           AircraftWindow::B747, AircraftWindow::RJ85),
                         [](const auto& info) { return std::string(WindowName(info.param)); });

}  // namespace
}  // namespace tevaris::test
