// The shared surface state: mapping conversions, pen widths, state setters, clip, and the
// recording surface's list of calls.
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// The scene area's mapping: 1200 x 1200 logical units, y upward, on a w x h client area.
void SetSceneLikeMapping(Surface& s, std::int32_t w, std::int32_t h) {
  s.SetMapMode(MapMode::Anisotropic);
  s.SetWindowOrg(0, 1200);
  // The negative extent flips y: device y = (y - 1200) * h / -1200. With h = 480, y = 600 gives
  // -600 * 480 / -1200 = 240.
  s.SetWindowExt(1200, -1200);
  s.SetViewportOrg(0, 0);
  s.SetViewportExt(w, h);
}

TEST(Mapping, SceneMappingTable) {
  RecordingSurface s;
  SetSceneLikeMapping(s, 640, 480);
  // Points outside the window are extrapolated, not clamped: x = -300 gives -300 * 640 / 1200 =
  // -160, and y = 1500 gives 300 * 480 / -1200 = -120.
  struct Case { Point logical, device; } cases[] = {
      {{0, 1200}, {0, 0}},     {{1200, 0}, {640, 480}}, {{600, 600}, {320, 240}},
      {{0, 0}, {0, 480}},      {{1, 1199}, {0, 0}},     // 0.53 and 0.4 pixels truncate
      {{1199, 1}, {639, 479}}, {{-300, 1500}, {-160, -120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.LogicalToDevice(c.logical), c.device) << c.logical.x << "," << c.logical.y;
  }
  // Truncation goes toward zero for either sign. For (-1, -1), x is -1.875, cut to -1, and y is
  // 1200 + 2.5, with the 2.5 cut to 2 before the origin is added.
  struct Back { Point device, logical; } backs[] = {
      {{0, 0}, {0, 1200}}, {{640, 480}, {1200, 0}}, {{320, 240}, {600, 600}},
      {{1, 1}, {1, 1198}},  // 1.875 -> 1; 1200 - 2.5 truncated toward zero -> 1198
      {{-1, -1}, {-1, 1202}},
  };
  for (const Back& b : backs) {
    EXPECT_EQ(s.DeviceToLogical(b.device), b.logical) << b.device.x << "," << b.device.y;
  }
  // A rectangle converts corner by corner. Its logical top (1200) is above its bottom (600) in
  // value, and the order turns round in device pixels.
  EXPECT_EQ(s.LogicalToDevice(Rect{0, 1200, 600, 600}), (Rect{0, 0, 320, 240}));
}

TEST(Mapping, TextModeUsesOnlyTheOrigins) {
  RecordingSurface s;
  s.SetWindowExt(1200, -1200);  // ignored in text mode
  s.SetWindowOrg(10, 20);
  s.SetViewportOrg(100, 200);
  // Only the origins' difference counts: 15 - 10 + 100 = 105 and 25 - 20 + 200 = 205.
  EXPECT_EQ(s.LogicalToDevice(Point{15, 25}), (Point{105, 205}));
  EXPECT_EQ(s.DeviceToLogical(Point{105, 205}), (Point{15, 25}));
  EXPECT_EQ(s.WidthToDevice(3), 3);
}

TEST(Mapping, ZeroExtentsAreRefusedAndWidthsScale) {
  RecordingSurface s;
  SetSceneLikeMapping(s, 600, 300);
  // A zero in either component leaves the pair in force as it was. The window extent is a divisor
  // in the conversion, so a zero there could not be used.
  s.SetViewportExt(0, 300);
  s.SetWindowExt(1200, 0);
  EXPECT_EQ(s.GetMapping().viewportExt, (Point{600, 300}));
  EXPECT_EQ(s.GetMapping().windowExt, (Point{1200, -1200}));
  EXPECT_EQ(s.WidthToDevice(5), 2);   // 5 * 600 / 1200
  EXPECT_EQ(s.WidthToDevice(1), 1);   // never thinner than a pixel
  EXPECT_EQ(s.HeightToDevice(8), 2);  // magnitude of 8 * 300 / -1200
}

TEST(SurfaceState, SettersReturnWhatWasInForce) {
  RecordingSurface s;
  // The first value each setter returns is also the default of a fresh surface, so these lines pin
  // the defaults as well as the save-and-restore contract.
  EXPECT_EQ(s.SelectPen(SolidPen(Rgb(1, 2, 3), 5)), kBlackPen);
  EXPECT_EQ(s.SelectPen(kNullPen), SolidPen(Rgb(1, 2, 3), 5));
  EXPECT_EQ(s.SelectBrush(kLightGreyBrush), kWhiteBrush);
  EXPECT_EQ(s.SetRasterOp(RasterOp::NotXorPen), RasterOp::Copy);
  EXPECT_EQ(s.SetRasterOp(RasterOp::Copy), RasterOp::NotXorPen);
  EXPECT_EQ(s.SetTextColour(kWhite), kBlack);
  EXPECT_EQ(s.SetBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
  // Red sits in the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
  EXPECT_EQ(Rgb(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(BlueOf(Rgb(0x12, 0x34, 0x56)), 0x56);
}

TEST(Recording, CallsCarryLogicalArgumentsAndTheStateInForce) {
  RecordingSurface s;
  SetSceneLikeMapping(s, 640, 480);
  s.SelectPen(SolidPen(Rgb(255, 0, 0), 3));
  s.SelectBrush(SolidBrush(Rgb(0, 0, 255)));
  const Point tri[] = {{0, 0}, {600, 1200}, {1200, 0}};
  s.Polygon(tri);
  s.SetRasterOp(RasterOp::NotXorPen);
  s.MoveTo(0, 600);
  s.LineTo(1200, 600);
  s.LineTo(1200, 0);
  s.SetPixel(600, 600, kBlack);
  s.FillRect(Rect{0, 1200, 1200, 0}, kGreyBrush);
  s.DrawText("Z \nO ", Rect{10, 1100, 60, 900}, TextAlign::Centre);

  const auto& calls = s.Calls();
  // Neither MoveTo nor the state setters leave a call: one polygon, two lines, a pixel, a fill and
  // a text make six. The indices below depend on that.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, CallKind::Polygon);
  EXPECT_EQ(calls[0].points, (std::vector<Point>{{0, 0}, {600, 1200}, {1200, 0}}));
  EXPECT_EQ(calls[0].pen, SolidPen(Rgb(255, 0, 0), 3));
  EXPECT_EQ(calls[0].brush, SolidBrush(Rgb(0, 0, 255)));
  // The raster op changed after the polygon was drawn, so Copy here shows that a call keeps the
  // state of its own moment.
  EXPECT_EQ(calls[0].rop, RasterOp::Copy);
  EXPECT_EQ(calls[1].kind, CallKind::Line);
  EXPECT_EQ(calls[1].points, (std::vector<Point>{{0, 600}, {1200, 600}}));
  EXPECT_EQ(calls[1].rop, RasterOp::NotXorPen);
  EXPECT_EQ(calls[2].points, (std::vector<Point>{{1200, 600}, {1200, 0}}));
  EXPECT_EQ(calls[3].kind, CallKind::SetPixel);
  EXPECT_EQ(calls[3].colour, kBlack);
  // GetPixel gives back what SetPixel stored. The grey fill came later and covers both points, yet
  // neither reads grey.
  EXPECT_EQ(s.GetPixel(600, 600), kBlack);
  EXPECT_EQ(s.GetPixel(601, 600), kWhite);
  EXPECT_EQ(calls[4].fill, kGreyBrush);
  EXPECT_EQ(calls[4].rect, (Rect{0, 1200, 1200, 0}));
  EXPECT_EQ(calls[5].text, "Z \nO ");
  EXPECT_EQ(calls[5].align, TextAlign::Centre);
  s.ClearCalls();
  EXPECT_TRUE(s.Calls().empty());
}

TEST(Recording, ClipIsKeptInDevicePixels) {
  RecordingSurface s;
  SetSceneLikeMapping(s, 600, 600);
  s.SetClipRect(Rect{0, 1200, 600, 600});
  ASSERT_NE(s.DeviceClip(), nullptr);
  EXPECT_EQ(s.DeviceClip()->Bounds(), (Rect{0, 0, 300, 300}));
  s.SetViewportExt(1200, 1200);  // a later mapping change leaves the clip where it was
  // At 1200 x 1200 a logical unit is one pixel, so this rectangle is {0, 0, 200, 200}, which lies
  // inside the kept 300 x 300 clip.
  s.IntersectClipRect(Rect{0, 1200, 200, 1000});
  EXPECT_EQ(s.DeviceClip()->Bounds(), (Rect{0, 0, 200, 200}));
  s.ClearClip();
  EXPECT_EQ(s.DeviceClip(), nullptr);
  // Clearing the clip is recorded too, as a third call; its clipped flag is what tells it from a
  // set.
  ASSERT_EQ(s.Calls().size(), 3u);
  EXPECT_EQ(s.Calls()[0].kind, CallKind::Clip);
  EXPECT_TRUE(s.Calls()[1].clipped);
  EXPECT_FALSE(s.Calls()[2].clipped);
}

TEST(Recording, CapsAreSettable) {
  RecordingSurface s;
  // The last two values are millimetres at 96 dots per inch: 640 * 25.4 / 96 = 169 and 480 * 25.4
  // / 96 = 127.
  EXPECT_EQ(s.Caps(), (DeviceCaps{640, 480, 169, 127}));
  s.SetCaps(DeviceCaps{2400, 3300, 203, 279});
  EXPECT_EQ(s.Caps().vertSize, 279);
}

}  // namespace
}  // namespace volmar
