#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "WindowTestSupport.h"
#include "compiler/window/WindowLook.h"

namespace tevaris {
// Names the windows in the test list.
inline void PrintTo(AircraftWindow window, std::ostream* out) { *out << WindowName(window); }
}  // namespace tevaris

namespace tevaris::test {
namespace {

bool Regional(AircraftWindow window) {
  return window == AircraftWindow::CRJ || window == AircraftWindow::RJ85;
}

// One edge of an outline or one line of the Altitude bracket, in twips of the design.
struct Edge {
  std::string name;
  int x1, y1, x2, y2;
  bool bracket;
};

// An outline of width w covers the pixels left .. left + w - 1.
std::vector<Edge> DesignEdges() {
  std::vector<Edge> edges;
  struct Outline {
    std::string name;
    int left, top, width, height;
  };
  for (const Outline& o : {Outline{"Shape1", 2475, 450, 9015, 2880}, Outline{"Shape2", 2460, 3525, 9015, 4185}}) {
    const int right = o.left + o.width - 15, bottom = o.top + o.height - 15;
    edges.push_back({o.name + " top", o.left, o.top, right, o.top, false});
    edges.push_back({o.name + " bottom", o.left, bottom, right, bottom, false});
    edges.push_back({o.name + " left", o.left, o.top, o.left, bottom, false});
    edges.push_back({o.name + " right", right, o.top, right, bottom, false});
  }
  edges.push_back({"Line1", 10560, 2445, 9975, 2445, true});
  edges.push_back({"Line3", 9975, 2445, 9975, 2565, true});
  edges.push_back({"Line4", 9990, 2910, 9990, 2790, true});
  edges.push_back({"Line2", 10575, 2910, 9990, 2910, true});
  return edges;
}

// The device pixels along an edge that show none of its colour, apart from where a control of
// the design lies over it. Across the edge, the one logical pixel it lies on may cover up to two
// device pixels; at scales that are no whole number the line may fall on either neighbour.
std::vector<int> GapsAlong(const QImage& image, const Edge& edge, const QColor& colour,
                           const std::vector<QRect>& covers) {
  const qreal s = image.devicePixelRatio();
  const bool whole = s == std::floor(s);
  const bool horizontal = edge.y1 == edge.y2;
  const int across = (horizontal ? edge.y1 : edge.x1) / 15;
  const int from = std::min(horizontal ? edge.x1 : edge.y1, horizontal ? edge.x2 : edge.y2) / 15;
  const int to = std::max(horizontal ? edge.x1 : edge.y1, horizontal ? edge.x2 : edge.y2) / 15;
  const int bandFirst = static_cast<int>(std::floor(across * s)) - (whole ? 0 : 1);
  const int bandLast = static_cast<int>(std::ceil((across + 1) * s)) - 1 + (whole ? 0 : 1);
  std::vector<int> gaps;
  // The ends are corners, where another edge takes over.
  for (int along = static_cast<int>(std::ceil(from * s)) + 1; along < static_cast<int>(std::floor((to + 1) * s)) - 1;
       ++along) {
    const QPoint logical = horizontal ? QPoint(static_cast<int>(along / s), across)
                                      : QPoint(across, static_cast<int>(along / s));
    if (std::any_of(covers.begin(), covers.end(), [&](const QRect& r) { return r.adjusted(-1, -1, 1, 1).contains(logical); }))
      continue;
    bool found = false;
    for (int d = bandFirst; d <= bandLast && !found; ++d) {
      const QPoint device = horizontal ? QPoint(along, d) : QPoint(d, along);
      found = image.valid(device) && (image.pixel(device) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
    }
    if (!found) gaps.push_back(along);
  }
  return gaps;
}

class ScaledWindowTest : public WindowTest, public ::testing::WithParamInterface<AircraftWindow> {};

// Each window loaded with its sample flight shows its pictures and every edge of its outlines
// and bracket at the display scale of this run; saved for review beside the design.
TEST_P(ScaledWindowTest, ShowsEveryEdgeAndIsSaved) {
  const AircraftWindow window = GetParam();
  UseSample(window);
  CompilerForm form(window);
  form.ShowForm();
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back().rfind("Flight Plan ", 0), 0u) << messages.texts.back();
  const QImage image = form.grab().toImage();
  const qreal scale = image.devicePixelRatio();
  EXPECT_EQ(scale, QApplication::primaryScreen()->devicePixelRatio());
  EXPECT_EQ(image.size(), QSize(std::lround(792 * scale), std::lround(566 * scale)));
  // The built-in pictures are there: the banner's orange shows at the window's left edge.
  EXPECT_EQ(image.pixelColor((QPointF(5, 100) * scale).toPoint()).rgb() & 0xFFFFFF,
            QImage(":/assets/banner.bmp").pixelColor(5, Regional(window) ? 70 : 71).rgb() & 0xFFFFFF);

  // The frame headings lie across the top edges, and the bracket's lines end at the elevation
  // fields, as designed.
  std::vector<QRect> covers;
  for (const char* name : {"Label16", "Label17", "Text11", "Text12"})
    covers.push_back(form.findChild<QWidget*>(name)->geometry());
  for (const Edge& edge : DesignEdges()) {
    const QColor colour = edge.bracket ? (Regional(window) ? FieldOrange : OutlineOrange)
                                       : (Regional(window) ? Navy : OutlineOrange);
    const std::vector<int> gaps = GapsAlong(image, edge, colour, covers);
    EXPECT_TRUE(gaps.empty()) << edge.name << " at scale " << scale << ": " << gaps.size()
                              << " device pixels without its colour, the first at "
                              << (gaps.empty() ? -1 : gaps.front());
  }

  const QString name = QString::fromLatin1(WindowName(window).data(), WindowName(window).size());
  QString suffix;
  if (scale == 1.5) suffix = QStringLiteral("@1.5x");
  else if (scale != 1) return;
  const QString folder = QStringLiteral(TEVARIS_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(image.save(folder + "/" + name + suffix + ".png"));
}

INSTANTIATE_TEST_SUITE_P(SixWindows, ScaledWindowTest,
                         ::testing::Values(AircraftWindow::B737, AircraftWindow::CRJ,
                                           AircraftWindow::A320, AircraftWindow::A300,
                                           AircraftWindow::B747, AircraftWindow::RJ85),
                         [](const auto& info) { return std::string(WindowName(info.param)); });

}  // namespace
}  // namespace tevaris::test
