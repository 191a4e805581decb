// The colour box as a window: opening it for each target, the bars, Set and Reset, the
// shade message to the view window, the colour models and closing.
#include <gtest/gtest.h>

#include "colour/colour_fixture.h"
#include "render/draw_state.h"

namespace volmar {
namespace {

// Checks the box as the fixture leaves it, before any target is opened: it belongs to the main
// window yet has its own frame, and it stays hidden until a target is chosen.
TEST_F(ColourTest, CreatedHiddenWithTheStartValues) {
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(GetParent(box), main);
  EXPECT_TRUE(HasOwnFrame(box));
  // At the minimum that holds the controls: 82 for labels and values, 6 arrows and a thumb
  // for a bar, margins of 8; four rows of 36, the two buttons and margins of 4.
  EXPECT_EQ(GetWindowPlacement(box), (Rect{68, 73, 68 + 210, 73 + 226}));
  EXPECT_EQ(ColourBox().target, kHiddenTarget);
  EXPECT_EQ(ColourBox().working.rgb, (RgbValue{127, 127, 127}));
  // The bar array is indexed by control id less one. The start model is HLS, so the third bar is
  // hue and runs to 360, while gloss stops at 7.
  EXPECT_EQ(ColourBox().bar[kGlossBar - 1].maximum, 7);
  EXPECT_EQ(ColourBox().bar[kColourBar2 - 1].maximum, 360);
}

// Opens the box once per table row and checks that target, caption and the gloss bar's visibility
// agree. The requested target is not always the one that results, so each row holds both.
TEST_F(ColourTest, OpeningChoosesTargetCaptionAndGlossRow) {
  struct Case {
    const char* what;
    bool selected;
    int view;
    int target;
    int expected;
    bool gloss;
  };
  // Only the second row ends on another target than it asked for: a selection turns the new-object
  // shade into the selected one, but not while the camera view is current. Gloss belongs to the
  // two shades and is hidden for background and outline.
  const Case cases[] = {
      {"object shade, nothing selected", false, kViewFront, kNewObjectShade, kNewObjectShade, true},
      {"object shade, selected in a side view", true, kViewFront, kNewObjectShade, kSelectedObjectShade, true},
      {"object shade, selected in the camera view", true, kViewCamera, kNewObjectShade, kNewObjectShade, true},
      {"background", false, kViewFront, kBackgroundColourTarget, kBackgroundColourTarget, false},
      {"outline", true, kViewFront, kOutlineColourTarget, kOutlineColourTarget, false},
  };
  for (const Case& c : cases) {
    // Clears the cube left by an earlier row; otherwise the background row would run with a
    // selection it says it does not have.
    DestroyAllFootprints();
    if (c.selected) SelectACube();
    Views().currentView = c.view;
    OpenColorBox(c.target);
    DispatchPending();
    EXPECT_EQ(ColourBox().target, c.expected) << c.what;
    EXPECT_EQ(GetWindowTitle(box), TargetCaption(c.expected)) << c.what;
    EXPECT_TRUE(IsWindowVisible(box)) << c.what;
    EXPECT_EQ(IsWindowVisible(Bar(kGlossBar)), c.gloss) << c.what;
  }
  HideColourBox();
  EXPECT_FALSE(IsWindowVisible(box));
}

TEST_F(ColourTest, BackgroundHidesGlossAndNewShadeShowsItAgain) {
  Drawing().backgroundColour = Rgb(0, 0, 255);
  OpenColorBox(kBackgroundColourTarget);
  DispatchPending();
  EXPECT_FALSE(IsWindowVisible(Bar(kGlossBar)));
  // The value lists hue, lightness, saturation, but the bars run lightness, saturation, hue. Pure
  // blue is {240, 50, 100}, so bar 0 stands at 50 and bar 2 at 240.
  EXPECT_EQ(ColourBox().working.hls, (HlsValue{240, 50, 100}));
  EXPECT_EQ(ColourBox().bar[0].position, 50);  // lightness
  EXPECT_EQ(ColourBox().bar[2].position, 240); // hue
  // The sample is painted in the working colour inside the outline colour.
  const Surface* s = BackingSurface(box);
  Rect sample = ColourBox().layout.sample;
  EXPECT_EQ(s->GetPixel(sample.left + 5, sample.top + 5), Rgb(0, 0, 255));
  EXPECT_EQ(s->GetPixel(sample.left, sample.top + 5), kBlack);
  ObjectShadeCommand();
  DispatchPending();
  EXPECT_TRUE(IsWindowVisible(Bar(kGlossBar)));
  // The surface pointer and sample rectangle fetched for the background are used again here, so
  // this also relies on showing the gloss row leaving both of them valid.
  EXPECT_EQ(s->GetPixel(sample.left + 5, sample.top + 5), Rgb(127, 127, 127));
}

// Follows a change from the bars through Set to the message. The RGB model is chosen first so that
// the first bar means red and one step is one unit of it.
TEST_F(ColourTest, SetOnTheSelectedShadeSendsThePackedShade) {
  SelectACube();
  ObjectShadeCommand();
  ASSERT_EQ(ColourBox().target, kSelectedObjectShade);
  SetColorModel(kRgb);
  StepUp(kColourBar0, 3);  // red 127 -> 130
  StepUp(kGlossBar, 2);
  EXPECT_EQ(ColourBox().working.rgb, (RgbValue{130, 127, 127}));
  PressSet();
  // Must stop the test on failure, because the next lines read the first element.
  ASSERT_EQ(Recorded().shades.size(), 1u);
  EXPECT_EQ(Recorded().shades[0], PackShade(130, 127, 127, 2));
  // The same shade written out: gloss 2 in the top byte and red 130 (0x82) in the lowest, with 127
  // (0x7F) in the two between.
  EXPECT_EQ(Recorded().shades[0], std::intptr_t{0x027F7F82});
  // ... and it becomes the new-object shade too.
  EXPECT_EQ(NewObjectShade().red, 130);
  EXPECT_EQ(NewObjectShade().gloss, 2);
  EXPECT_EQ(GetFocus(), main);
}

// With the new-object shade as target, Set stores the colour and posts no shade to the view. The
// hue step alone would prove nothing, since a grey has no saturation, so a page on the saturation
// bar gives it a tint.
TEST_F(ColourTest, SetOnTheNewShadeSendsNothing) {
  ObjectShadeCommand();
  StepUp(kColourBar2, 1);  // HLS hue of a grey: 180 -> 181; still grey
  Rect r = GetClientRect(Bar(kColourBar1));
  Click(Bar(kColourBar1), {r.right - 30, r.bottom / 2});  // right of the thumb: a page
  // One page is ten units, taking saturation from 0 to 10.
  EXPECT_EQ(ColourBox().working.hls.saturation, 10);
  PressSet();
  EXPECT_TRUE(Recorded().shades.empty());
  EXPECT_EQ(NewObjectShade().red, ColourBox().working.rgb.red);
  // Red and blue are equal in a grey, so a difference shows that the tint reached the stored
  // shade.
  EXPECT_NE(NewObjectShade().red, NewObjectShade().blue);
}

// Set moves the point that Reset returns to. Blue goes to 5 and is set, red then goes to 9 without
// Set, and Reset gives back {0, 0, 5} with the red bar at 0 again.
TEST_F(ColourTest, ResetReturnsToTheLastSetValues) {
  OpenColorBox(kOutlineColourTarget);
  SetColorModel(kRgb);
  StepUp(kColourBar2, 5);
  PressSet();
  EXPECT_EQ(Drawing().outlineColour, Rgb(0, 0, 5));
  EXPECT_EQ(ColourBox().customOutline, Rgb(0, 0, 5));
  // Exactly one invalidation, from Set; stepping the bar before it asked for none.
  EXPECT_EQ(Recorded().invalidations, std::vector<bool>{true});
  StepUp(kColourBar0, 9);
  EXPECT_EQ(ColourBox().working.rgb.red, 9);
  PressReset();
  EXPECT_EQ(ColourBox().working.rgb, (RgbValue{0, 0, 5}));
  EXPECT_EQ(BarPosition(kColourBar0), 0);
  EXPECT_EQ(Drawing().outlineColour, Rgb(0, 0, 5));
}

TEST_F(ColourTest, ScrollCodesStopAtTheEnds) {
  OpenColorBox(kNewObjectShade);
  struct Case {
    int bar;
    std::uintptr_t code;
    int thumb;
    int from, expected;
  };
  // Each row gives bar, code, thumb value, start and expected end. The thumb value matters only to
  // the two thumb codes, where 400 is cut to the hue maximum of 360. Page moves from 95 and from 4
  // end at 100 and 0.
  const Case cases[] = {
      {kColourBar0, kScrollPageDown, 0, 95, 100},
      {kColourBar0, kScrollLineDown, 0, 100, 100},
      {kColourBar0, kScrollPageUp, 0, 4, 0},
      {kColourBar2, kScrollThumbTrack, 300, 0, 300},
      {kColourBar2, kScrollThumbPosition, 400, 0, 360},
      {kGlossBar, kScrollPageDown, 0, 3, 7},
      {kGlossBar, kScrollTop, 0, 3, 3},  // nothing
  };
  for (const Case& c : cases) {
    // Each row starts from its own position, so no result depends on the row before.
    SetBarPosition(c.bar, c.from);
    SendMessage(box, kBarScrollMessage, c.code, PackScroll(c.bar, c.thumb));
    EXPECT_EQ(BarPosition(c.bar), c.expected) << c.bar << " " << c.code;
  }
}

TEST_F(ColourTest, DraggingTheThumb) {
  OpenColorBox(kNewObjectShade);
  SetColorModel(kRgb);
  WindowHandle bar = Bar(kColourBar0);
  Rect thumb = ThumbRect(kColourBar0);
  Rect client = GetClientRect(bar);
  int y = client.bottom / 2;
  // The press lands one pixel inside the thumb, and the drag keeps that offset, hence the + 1 in
  // the end point. The two 16s are the right arrow and the thumb: a client 112 wide gives 112 - 16
  // - 16 + 1 = 81.
  SendMessage(bar, kLeftButtonDown, kMouseKeyLeft, PackPoint(thumb.left + 1, y));
  // Dragging the thumb's left edge to the end of its travel.
  int end = client.right - 16 - 16 + 1;
  SendMessage(bar, kMouseMove, kMouseKeyLeft, PackPoint(end, y));
  SendMessage(bar, kLeftButtonUp, 0, PackPoint(end, y));
  EXPECT_EQ(BarPosition(kColourBar0), 255);
  EXPECT_EQ(ColourBox().working.rgb.red, 255);
  // The release must give up the mouse capture, or later mouse messages would still go to the bar.
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(ColourTest, ValueTextsFollowTheModel) {
  OpenColorBox(kNewObjectShade);
  ColourValues v;
  v.hls = {240, 5, 50};
  v.hsv = {360, 100, 10};
  v.rgb = {7, 200, 255};
  v.gloss = 3;
  // Percentages are shown as fractions of one, so 5 becomes .05 and 100 becomes 1.00. Hue and RGB
  // are whole numbers padded to four characters, and gloss, row 3 in any model, is padded to two.
  EXPECT_EQ(ColourValueText(kHls, 0, v), " .05");
  EXPECT_EQ(ColourValueText(kHls, 1, v), " .50");
  EXPECT_EQ(ColourValueText(kHls, 2, v), " 240");
  EXPECT_EQ(ColourValueText(kHsv, 1, v), "1.00");
  EXPECT_EQ(ColourValueText(kRgb, 0, v), "   7");
  EXPECT_EQ(ColourValueText(kRgb, 3, v), " 3");
}

TEST_F(ColourTest, ModelsAndResolution) {
  Drawing().backgroundColour = Rgb(255, 0, 0);
  OpenColorBox(kBackgroundColourTarget);
  SetColorModel(kHsv);
  EXPECT_EQ(ColourBox().working.hsv, (HsvValue{0, 100, 100}));
  // The first bar is not hue in this model either: pure red has hue 0, yet the bar stands at 100.
  EXPECT_EQ(BarPosition(kColourBar0), 100);
  SetColorModel(kRgb);
  EXPECT_EQ(ColourBox().bar[0].maximum, 255);
  EXPECT_EQ(ColourBox().bar[2].maximum, 255);
  EXPECT_EQ(BarPosition(kColourBar0), 255);
  Recorded().preferredColorModel = kHls;
  SetBarResolution(4);
  EXPECT_EQ(ColourBox().model, kHls);
  // The resolution changes how many bands are painted, not the range of the bar: 120 bands of
  // three degrees, with the maximum still 360.
  EXPECT_EQ(ColourBox().bands.hue, 120);
  EXPECT_EQ(ColourBox().bar[2].maximum, 360);
}

// The four steps are never confirmed with Set, so closing drops them and the working colour is the
// starting grey again.
TEST_F(ColourTest, ClosingRestoresAndHides) {
  OpenColorBox(kNewObjectShade);
  StepUp(kColourBar0, 4);
  SendMessage(box, kSystemCommand, kSystemClose, 0);
  EXPECT_FALSE(IsWindowVisible(box));
  EXPECT_EQ(ColourBox().target, kHiddenTarget);
  EXPECT_EQ(ColourBox().working.rgb, (RgbValue{127, 127, 127}));
}

TEST_F(ColourTest, SelectionSwitchesBetweenTheShades) {
  ObjectShadeCommand();
  ColourBoxToSelectedShade();
  EXPECT_EQ(ColourBox().target, kSelectedObjectShade);
  ColourBoxToNewShade();
  EXPECT_EQ(ColourBox().target, kNewObjectShade);
  OpenColorBox(kBackgroundColourTarget);
  ColourBoxToSelectedShade();  // only from the new-object shade
  EXPECT_EQ(ColourBox().target, kBackgroundColourTarget);
}

TEST_F(ColourTest, ResizingNeverGoesBelowTheMinimum) {
  MoveWindow(box, Rect{0, 0, 100, 100});
  EXPECT_EQ(ColourBox().layout.width, MinimumBoxWidth(ColourBox().metrics));
  MoveWindow(box, Rect{0, 0, 400, 300});
  // The value text keeps its 82 pixels and the margin its 8, so extra width goes to the bars:
  // their right edge is at 310 in a box 400 wide.
  EXPECT_EQ(GetWindowPlacement(Bar(kColourBar0)).right, 400 - 8 - 82);
  EXPECT_EQ(ColourBox().layout.sample.bottom, 300 - 4);
  // Another model, other texts: laid out again for the size the box has.
  ColourBox().layout = ColourBoxLayout{};
  // With the layout emptied just before, a width of 400 can only come from laying out afresh, not
  // from values left by the move.
  SetColorModel(kRgb);
  EXPECT_EQ(ColourBox().layout.width, 400);
  EXPECT_EQ(ColourBox().layout.sample.bottom, 300 - 4);
}

// At its smallest, with the default font and with one twice as large, every bar, strip,
// text, button and the sample lies inside the box, in its place, and nothing overlaps.
TEST(ColourBoxLayout, EverythingFitsAtTheDefaultFontAndATwiceLargerOne) {
  // Only the text sizes are doubled; arrows and bars keep their default size, so this checks that
  // the layout makes room for larger text by itself.
  ColourBoxMetrics twice;
  twice.charWidth *= 2;
  twice.charHeight *= 2;
  twice.fontHeight *= 2;
  for (const ColourBoxMetrics& m : {ColourBoxMetrics{}, twice}) {
    const int w = MinimumBoxWidth(m), h = MinimumBoxHeight(m);
    EXPECT_GE(w, 12 * m.arrowWidth);
    EXPECT_GE(h, 14 * m.barHeight);
    const ColourBoxLayout l = LayOutColourBox(m, w, h);
    auto inside = [&](const Rect& r, const char* what) {
      // Right and bottom may equal the box size because they are exclusive, while the strict
      // comparisons reject empty rectangles.
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left < r.right && r.top < r.bottom)
          << what << " at font " << m.charHeight << ": " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    };
    for (int i = 0; i < kColourBarCount; ++i) {
      inside(l.bars[i], "bar");
      inside(l.labels[i], "label");
      inside(l.values[i], "value");
      EXPECT_GE(l.labels[i].right - l.labels[i].left, 10 * m.charWidth);  // "Saturation"
      EXPECT_GE(l.values[i].bottom - l.values[i].top, m.charHeight);
      EXPECT_LE(l.bars[i].right, l.values[i].left);
      // Gloss, the last bar, has no strip above it.
      if (i < 3) {
        inside(l.strips[i], "strip");
        EXPECT_EQ(l.strips[i].bottom, l.bars[i].top);  // directly above its bar
        EXPECT_GE(l.strips[i].right - l.strips[i].left, 4 * m.arrowWidth);
      }
      if (i > 0) {
        // A row begins at its strip, or at the bar itself for gloss, and may touch the row above
        // but not overlap it.
        EXPECT_LE(l.bars[i - 1].bottom, (i < 3 ? l.strips[i] : l.bars[i]).top);
      }
    }
    inside(l.setButton, "Set");
    inside(l.resetButton, "Reset");
    inside(l.sample, "sample");
    EXPECT_EQ(l.setButton.bottom - l.setButton.top, 2 * m.charHeight);
    EXPECT_GE(l.setButton.right - l.setButton.left, 9 * m.charWidth);
    EXPECT_LE(l.bars[kColourBarCount - 1].bottom, l.setButton.top);
    EXPECT_LT(l.setButton.bottom, l.resetButton.top);
    EXPECT_LE(l.resetButton.right, l.sample.left);
    EXPECT_GE(l.sample.right - l.sample.left, 2 * m.barHeight);
  }
}

}  // namespace
}  // namespace volmar
