// One camera frame of the standard heavy scene (30 Sphere 4 objects, a cube and a wedge) at
// 1200 x 1200, against a bare QPainter fill (and fill with a wide pen) of the same projected
// polygons and colours, and those polygons filled through our raster surface.
//
// The scene: spheres on a 6 x 5 grid in the x-y plane, 6000 units apart, centred on the
// origin; the cube at (0, 0, -6000) and the wedge at (0, 0, 6000); the camera turned 20
// degrees about x and 30 about y. Normal lighting, perspective on.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <vector>

#include "platform/qt/raster_surface.h"
#include "platform/region.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "render/painter.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

void Place(std::int16_t x, std::int16_t y, std::int16_t z) {
  int a = ObjectRecordA(LastItemId());
  Transform t;
  Translation(t, x, y, z);
  SetRecordTransform(a, t);
  RefreshRecordCentres(LastItemId());
}

void BuildHeavyScene() {
  DestroyStore();
  ResetMemory();
  CreateStore();
  ResetViewState();
  ResetLighting();
  ResetDrawing();
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col) {
      CreateSphere(4);
      Place(static_cast<std::int16_t>((row - 2) * 6000), static_cast<std::int16_t>((col * 2 - 5) * 3000), 0);
    }
  CreateCube();
  Place(0, 0, -6000);
  CreateWedge();
  Place(0, 0, 6000);
  Transform turn;
  RotationAboutPoint(turn, 20, 30, 0, 0, 0, 0);
  SetRecordTransform(kSceneRecordA, turn);
}

struct BenchFrame {
  RasterSurface surface{1200, 1200};
  Rect client{0, 0, 1200, 1200};
  BenchFrame() {
    SceneAreaResized(surface, client);
    ZoomCamera(150);
  }
};

void PaintOnce(BenchFrame& f) {
  Drawing().redrawPending = true;
  PaintSceneArea(f.surface, f.client);
}

void BM_CameraFrame(benchmark::State& state) {
  BuildHeavyScene();
  Drawing().frameSetting = static_cast<std::int16_t>(state.range(0));
  BenchFrame f;
  for (auto _ : state) PaintOnce(f);
  DestroyAllFootprints();
}
BENCHMARK(BM_CameraFrame)->Arg(0)->Arg(3)->Arg(-3)->Unit(benchmark::kMillisecond);

// The polygons (in device pixels) and colours one frame painted, captured through the
// output's writer, and the device widths of the frame pens (logical widths 0 to 5).
struct Captured {
  std::vector<QPolygon> polygons;
  std::vector<QColor> colours;
  int penWidths[6] = {};
};

class Capture final : public PaintedOutput {
 public:
  explicit Capture(Captured& into) : into_(into) {}
  bool polygonPainted(const Point* points, int n, Colour c, const Extent&) override {
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly.append(QPoint(points[i].x, points[i].y));
    into_.polygons.push_back(poly);
    into_.colours.push_back(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    return true;
  }

 private:
  Captured& into_;
};

const Captured& CapturedFrame() {
  static Captured captured = [] {
    Captured c;
    BuildHeavyScene();
    BenchFrame f;
    Capture capture(c);
    FrameState& fs = Frame();
    fs.outputActive = true;
    fs.output = &capture;
    PaintOnce(f);
    fs = FrameState{};
    for (QPolygon& p : c.polygons)
      for (QPoint& q : p) {
        Point d = f.surface.LogicalToDevice(Point{q.x(), q.y()});
        q = QPoint(d.x, d.y);
      }
    for (int w = 0; w < 6; ++w) c.penWidths[w] = f.surface.WidthToDevice(w);
    DestroyAllFootprints();
    return c;
  }();
  return captured;
}

// The captured polygons painted with a bare aliased QPainter and the given pen.
void PaintBare(benchmark::State& state, const QPen& pen) {
  const Captured& captured = CapturedFrame();
  QImage image(1200, 1200, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(pen);
    for (std::size_t i = 0; i < captured.polygons.size(); ++i) {
      painter.setBrush(captured.colours[i]);
      painter.drawPolygon(captured.polygons[i], Qt::OddEvenFill);
    }
  }
  state.counters["polygons"] = static_cast<double>(captured.polygons.size());
}

void BM_BareQPainterFill(benchmark::State& state) { PaintBare(state, QPen(Qt::NoPen)); }
BENCHMARK(BM_BareQPainterFill)->Unit(benchmark::kMillisecond);

// The same polygons and colours filled through our raster surface (null pen, solid brushes).
void BM_SurfaceFill(benchmark::State& state) {
  const Captured& captured = CapturedFrame();
  std::vector<std::vector<Point>> polygons;
  for (const QPolygon& poly : captured.polygons) {
    std::vector<Point>& points = polygons.emplace_back();
    for (const QPoint& q : poly) points.push_back(Point{q.x(), q.y()});
  }
  RasterSurface surface(1200, 1200);
  surface.SelectPen(kNullPen);
  for (auto _ : state) {
    surface.FillRect(Rect{0, 0, 1200, 1200}, kWhiteBrush);
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      const QColor& c = captured.colours[i];
      surface.SelectBrush(SolidBrush(Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                         static_cast<std::uint8_t>(c.blue()))));
      surface.Polygon(polygons[i]);
    }
  }
}
BENCHMARK(BM_SurfaceFill)->Unit(benchmark::kMillisecond);

// Filled and stroked with a frame's pen (black, round ends and joins), as the raster surface
// sets it; the argument is the logical width, 3 for the medium frame.
void BM_BareQPainterStroke(benchmark::State& state) {
  const int width = CapturedFrame().penWidths[state.range(0)];
  PaintBare(state, QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
BENCHMARK(BM_BareQPainterStroke)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volmar
