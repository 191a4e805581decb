// The Direct Light Sources and Background dialogs, answered by scripts and by a small
// backend that also clicks into the diagrams.
#include <gtest/gtest.h>

#include "colour/colour_fixture.h"
#include "render/draw_state.h"
#include "resources/colour_dialogs.h"
#include "store/heap.h"

namespace volmar {
namespace {

class LightDialogTest : public ColourTest {
 protected:
  static DialogBackend Backend(bool (*run)(DialogHandle)) {
    DialogBackend b;
    b.run = run;
    return b;
  }
  int Run(std::vector<DialogAction> actions, bool ctrl = false, bool shift = false) {
    QueueDialogScript("LIGHTDLG", std::move(actions));
    return RunLightDialog(LightDialogTemplate(), main, ctrl, shift);
  }
  static DialogAction Intensity(int position) { return ScrollAction(kLightIntensityBar, kScrollThumbTrack, position); }
};

TEST_F(LightDialogTest, BarsEditTheCurrentSource) {
  LightTable before = Lights();  // Normal: two sources
  EXPECT_EQ(Run({Intensity(50), ClickAction(kLightSource1 + 2), Intensity(10),
                 ScrollAction(kLightFocusBar, kScrollPageDown), ScrollAction(kLightFocusBar, kScrollPageDown),
                 ScrollAction(kLightFocusBar, kScrollPageDown), ClickAction(kLightOk)}),
            kLightOk);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  EXPECT_EQ(Lights().sources[0].intensity, 1500);
  EXPECT_EQ(Lights().sources[1], before.sources[1]);
  EXPECT_EQ(Lights().sources[2].intensity, 300);
  EXPECT_EQ(Lights().sources[2].focus, 7);  // three pages of 3, stopped at 7
  EXPECT_EQ(Lights().count, 3);
  const ShownDialog& shown = ShownDialogs().back();
  EXPECT_EQ(shown.Text(kLightIntensityText), " .10");
  EXPECT_EQ(shown.Text(kLightFocusText), "7");
  EXPECT_EQ(Recorded().invalidations, std::vector<bool>{false});
}

TEST_F(LightDialogTest, OpeningShowsSourceOne) {
  Run({});
  const ShownDialog& shown = ShownDialogs().back();
  EXPECT_TRUE(shown.Control(kLightSource1)->checked);
  EXPECT_TRUE(shown.Control(kLightShowAll)->checked);
  EXPECT_EQ(shown.Control(kLightIntensityBar)->scrollPosition, 40);  // 1200 / 30
  EXPECT_EQ(shown.Text(kLightIntensityText), " .40");
}

TEST_F(LightDialogTest, CancelRestoresEverything) {
  LightTable before = Lights();
  EXPECT_EQ(Run({Intensity(0), ScrollAction(kLightFocusBar, kScrollLineDown), ClickAction(kLightSource1 + 4),
                 Intensity(100), ClickAction(kLightShowOne), ClickAction(kLightCancel)}),
            kLightCancel);
  EXPECT_EQ(Lights(), before);
}

TEST_F(LightDialogTest, OneSourceModeKeepsEachIntensity) {
  LightTable before = Lights();
  Run({ClickAction(kLightShowOne), ClickAction(kLightSource1 + 1), ClickAction(kLightSource1),
       ClickAction(kLightSource1 + 1), ClickAction(kLightOk)});
  EXPECT_EQ(Lights(), before);
  // While one source is shown the others are dark.
  const ShownDialog& shown = ShownDialogs().back();
  EXPECT_EQ(shown.Control(kLightIntensityBar)->scrollPosition, 800 / 30);
}

TEST_F(LightDialogTest, SourceCountIsTheLastLitSource) {
  Run({Intensity(0), ClickAction(kLightSource1 + 1), Intensity(0), ClickAction(kLightOk)});
  EXPECT_EQ(Lights().count, 0);
  Run({ClickAction(kLightSource1 + 4), Intensity(20), ClickAction(kLightOk)});
  EXPECT_EQ(Lights().count, 5);
}

TEST_F(LightDialogTest, ClicksInTheDiagramsGiveDirections) {
  const Rect square{0, 0, 100, 100};
  EXPECT_EQ(DirectionFromClick(square, {50, 50}, false), (Vec3{0, 0, -1000}));
  Vec3 right = DirectionFromClick(square, {99, 50}, false);
  EXPECT_EQ(right[0], 0);
  EXPECT_GE(right[1], 975);  // a 100-pixel square: x = 980, z = -199
  EXPECT_LT(right[2], 0);
  Vec3 corner = DirectionFromClick(square, {0, 0}, false);
  EXPECT_EQ(corner[2], 0);
  EXPECT_EQ(corner[0], -707);
  EXPECT_EQ(corner[1], -707);
  EXPECT_EQ(DirectionFromClick(square, {50, 50}, true), (Vec3{0, 0, 1000}));
  EXPECT_EQ(DirectionFromClick(Rect{5, 5, 5, 5}, {5, 5}, false), (Vec3{}));
}

// The light dialog's picture: the diagrams with the lit sphere and the source marks, and the
// intensity strip. One source, full strength, moved by a drag on the Front diagram.
class LightDiagramTest : public LightDialogTest {
 protected:
  void SetUp() override {
    LightDialogTest::SetUp();
    LightTable& t = Lights();
    t.ambient = 0;
    t.count = 1;
    for (LightSource& s : t.sources) s = LightSource{};
    t.sources[0] = LightSource{0, 0, -1000, 1000, 0};  // towards the viewer
    front = DialogToPixels(kFrontDiagram, GetDialogBaseUnits());
    back = DialogToPixels(kBackDiagram, GetDialogBaseUnits());
  }
  Point At(const Rect& r, int xPercent, int yPercent) const {
    return Point{r.left + (r.right - r.left) * xPercent / 100, r.top + (r.bottom - r.top) * yPercent / 100};
  }
  static constexpr Colour kFace = Rgb(192, 192, 192);  // the headless dialogs' face colour
  static int Grey(Colour c) { return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3; }
  // How many pixels of the square are shaded grey: neither the white background nor black.
  static int Shaded(const Surface& s, const Rect& r) {
    int n = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
      for (int x = r.left + 2; x < r.right - 2; ++x) {
        Colour c = s.GetPixel(x, y);
        n += c != kWhite && c != kBlack && c != kFace && RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c);
      }
    return n;
  }
  Rect front, back;
};

TEST_F(LightDiagramTest, DraggingOnTheFrontDiagramMovesTheSource) {
  const Point from = At(front, 50, 50), to = At(front, 80, 50);
  Run({MouseAction(kLightFrontArea, kLeftButtonDown, from), MouseAction(kLightFrontArea, kMouseMove, At(front, 65, 50)),
       MouseAction(kLightFrontArea, kLeftButtonUp, to), ClickAction(kLightOk)});
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  const Vec3 moved = DirectionFromClick(front, to, false);
  EXPECT_EQ((Vec3{Lights().sources[0].dx, Lights().sources[0].dy, Lights().sources[0].dz}), moved);
  EXPECT_GT(moved[1], 500);  // to the right
  EXPECT_EQ(Lights().count, 1);

  const std::shared_ptr<const Surface>& picture = ShownDialogs().back().picture;
  ASSERT_NE(picture, nullptr);
  // The sphere is shaded in both diagrams, lit on the side the source moved to, and the
  // current source's mark (black) sits where the drag let go.
  EXPECT_GT(Shaded(*picture, front), (front.right - front.left) * (front.bottom - front.top) / 10);
  EXPECT_EQ(picture->GetPixel(to.x, to.y), kBlack);
  EXPECT_GT(Grey(picture->GetPixel(At(front, 70, 50).x, At(front, 70, 50).y)),
            Grey(picture->GetPixel(At(front, 30, 50).x, At(front, 30, 50).y)) + 40);
  EXPECT_EQ(picture->GetPixel(front.left, front.top), kBlack);  // the frame
  EXPECT_EQ(picture->GetPixel(front.left + 1, front.top + 1), kWhite);  // the background
  // From behind the source is on the left and faces away: the back shows no mark for it.
  EXPECT_GT(Shaded(*picture, back), 0);
  EXPECT_GT(Grey(picture->GetPixel(At(back, 25, 50).x, At(back, 25, 50).y)),
            Grey(picture->GetPixel(At(back, 75, 50).x, At(back, 75, 50).y)));
  EXPECT_NE(picture->GetPixel(At(back, 20, 50).x, At(back, 20, 50).y), kBlack);
}

TEST_F(LightDiagramTest, MarksFollowTheShowModeAndTheStripShowsTheRamp) {
  Lights().sources[1] = LightSource{0, 0, 1000, 1000, 0};  // behind: a mark on the back
  Lights().count = 2;
  const Point backCentre = At(back, 50, 50);
  Run({ClickAction(kLightOk)});
  const std::shared_ptr<const Surface> all = ShownDialogs().back().picture;
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetPixel(At(front, 50, 50).x, At(front, 50, 50).y), kBlack);  // source 1, current
  EXPECT_EQ(all->GetPixel(backCentre.x, backCentre.y), kWhite);                 // source 2, a white mark
  Run({ClickAction(kLightShowOne)});
  const std::shared_ptr<const Surface> one = ShownDialogs().back().picture;
  EXPECT_NE(one->GetPixel(backCentre.x, backCentre.y), kWhite) << "source 2 is dark and unmarked";
  EXPECT_LT(Grey(one->GetPixel(At(back, 50, 30).x, At(back, 50, 30).y)),
            Grey(all->GetPixel(At(back, 50, 30).x, At(back, 50, 30).y)));
  // The strip: dark blue at the left through full blue to white at the right, framed.
  const Rect strip = DialogToPixels(kIntensityStrip, GetDialogBaseUnits());
  const int mid = (strip.top + strip.bottom) / 2;
  EXPECT_EQ(all->GetPixel(strip.left, mid), kBlack);
  EXPECT_EQ(all->GetPixel(strip.left + 1, mid), StripColour(kHls, 0, 0, StripBands{50, 30, 32}));
  EXPECT_EQ(all->GetPixel((strip.left + strip.right) / 2 + 1, mid), Rgb(0, 0, 255));
  EXPECT_EQ(all->GetPixel(strip.right - 2, mid), StripColour(kHls, 0, 49, StripBands{50, 30, 32}));
}

TEST_F(LightDiagramTest, WithoutAPreviewTheDiagramsStayEmpty) {
  Run({ClickAction(kLightOk)}, true, true);
  const std::shared_ptr<const Surface>& picture = ShownDialogs().back().picture;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Shaded(*picture, front), 0);
  EXPECT_EQ(picture->GetPixel(front.left, front.top), kFace);
}

// A host that releases the middle button at the centre of the Back square and then clicks OK.
bool ClickBackAndOk(DialogHandle d) {
  Rect back = DialogToPixels(kBackDiagram, GetDialogBaseUnits());
  SendDialogMessage(d, kMiddleButtonUp, 0, PackPoint((back.left + back.right) / 2, (back.top + back.bottom) / 2));
  SendDialogMessage(d, kRightButtonUp, 0, PackPoint(2, 2));  // outside both: nothing
  return UserClick(d, kLightOk);
}

TEST_F(LightDialogTest, MouseReleaseInTheBackSquareSetsTheDirection) {
  SetDialogBackend(Backend(ClickBackAndOk));
  RunLightDialog(LightDialogTemplate(), main, false, false);
  EXPECT_EQ(Lights().sources[0].dx, 0);
  EXPECT_EQ(Lights().sources[0].dz, 1000);
}

// The backend looks at the preview while the dialog is up.
bool previewSeen = false;
bool LookAndOk(DialogHandle d) {
  previewSeen = LightDialog().hasPreview;
  return UserClick(d, kLightOk);
}

TEST_F(LightDialogTest, ThePreviewSphereComesAndGoes) {
  std::uint16_t items = ItemCount(), points = PointCount();
  SetDialogBackend(Backend(LookAndOk));
  RunLightDialog(LightDialogTemplate(), main, true, false);
  EXPECT_TRUE(previewSeen);
  EXPECT_EQ(ItemCount(), items);
  EXPECT_EQ(PointCount(), points);
  EXPECT_EQ(ListCount(kSceneListId), 0);
  // Ctrl and Shift together: no preview, but the bars still work.
  SetDialogBackend(Backend(LookAndOk));
  RunLightDialog(LightDialogTemplate(), main, true, true);
  EXPECT_FALSE(previewSeen);
}

// A host that places the dialog, moves it, notes the cursor clip each time and closes it.
std::vector<std::optional<Rect>> clipsSeen;
int closeWith = kLightOk;
bool PlaceMoveAndClose(DialogHandle d) {
  clipsSeen.push_back(GetCursorClip());  // where the window is is not known yet
  SetDialogScreenRect(d, Rect{100, 80, 400, 300});
  clipsSeen.push_back(GetCursorClip());
  SetDialogScreenRect(d, Rect{120, 90, 420, 310});
  clipsSeen.push_back(GetCursorClip());
  return UserClick(d, closeWith);
}

TEST_F(LightDialogTest, TheCursorIsKeptInsideTheDialogWhileItIsUp) {
  for (int button : {kLightOk, kLightCancel}) {
    clipsSeen.clear();
    closeWith = button;
    SetDialogBackend(Backend(PlaceMoveAndClose));
    RunLightDialog(LightDialogTemplate(), main, false, false);
    EXPECT_EQ(clipsSeen, (std::vector<std::optional<Rect>>{std::nullopt, Rect{100, 80, 400, 300}, Rect{120, 90, 420, 310}}))
        << button;
    EXPECT_EQ(GetCursorClip(), std::nullopt) << button;
  }
  // Scripted, the dialog stands at its template rectangle from the owner's client area: a
  // cursor far off was brought into it, and is free again afterwards.
  SetDialogBackend(DialogBackend{});
  SetCursorPos(Point{5000, 5000});
  Run({ClickAction(kLightCancel)});
  const Point origin = ClientToScreen(main, Point{0, 0});
  const Rect r = DialogToPixels(LightDialogTemplate().rect, GetDialogBaseUnits());
  EXPECT_EQ(GetCursorPos(), (Point{origin.x + r.right - 1, origin.y + r.bottom - 1}));
  EXPECT_EQ(GetCursorClip(), std::nullopt);
}

class BackgroundDialogTest : public ColourTest {
 protected:
  int Run(std::vector<DialogAction> actions) {
    QueueDialogScript("BACKGROUNDDLG", std::move(actions));
    return RunBackgroundDialog(BackgroundDialogTemplate(), main);
  }
};

TEST_F(BackgroundDialogTest, ChoicesTakeEffectAtOnce) {
  struct Case {
    std::vector<DialogAction> actions;
    Colour background, outline;
    bool grid;
  };
  ColourBox().customBackground = Rgb(1, 2, 3);
  ColourBox().customOutline = Rgb(4, 5, 6);
  const Case cases[] = {
      {{ClickAction(kBackgroundBlack), ClickAction(kOutlineWhite), ClickAction(kBackgroundOk)}, kBlack, kWhite, false},
      {{ClickAction(kBackgroundColour), ClickAction(kOutlineColour), ClickAction(kGridAndAxesBox), ClickAction(kBackgroundOk)},
       Rgb(1, 2, 3), Rgb(4, 5, 6), true},
      {{ClickAction(kBackgroundWhite), ClickAction(kOutlineBlack), ClickAction(kGridAndAxesBox), ClickAction(kBackgroundOk)},
       kWhite, kBlack, false},
  };
  for (const Case& c : cases) {
    Recorded().invalidations.clear();
    EXPECT_EQ(Run(c.actions), kBackgroundOk);
    EXPECT_EQ(Drawing().backgroundColour, c.background);
    EXPECT_EQ(Drawing().outlineColour, c.outline);
    EXPECT_EQ(Drawing().gridAndAxes, c.grid);
    EXPECT_EQ(Recorded().invalidations, std::vector<bool>{true});
    // The sample shows the background, the line below the outline group the outline.
    const std::shared_ptr<const Surface>& picture = ShownDialogs().back().picture;
    ASSERT_NE(picture, nullptr);
    const DialogBaseUnits base = GetDialogBaseUnits();
    const Rect sample = DialogToPixels(kBackgroundSample, base);
    const Rect line = DialogToPixels(DialogRect{110, 66, 63, 0}, base);
    EXPECT_EQ(picture->GetPixel((sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2), c.background);
    EXPECT_EQ(picture->GetPixel(sample.left, sample.top), kBlack);
    EXPECT_EQ(picture->GetPixel((line.left + line.right) / 2, line.top), c.outline);
    EXPECT_EQ(picture->GetPixel((line.left + line.right) / 2, line.top + 1), Rgb(192, 192, 192)) << "one pixel wide";
  }
  // The next opening shows the last choices.
  Run({});
  EXPECT_TRUE(ShownDialogs().back().Control(kBackgroundWhite)->checked);
  EXPECT_TRUE(ShownDialogs().back().Control(kOutlineBlack)->checked);
}

TEST_F(BackgroundDialogTest, SetColourOpensTheColourBox) {
  Drawing().backgroundColour = kBlack;
  EXPECT_EQ(Run({ClickAction(kSetBackgroundColour)}), kSetBackgroundColour);
  EXPECT_EQ(ColourBox().target, kBackgroundColourTarget);
  EXPECT_TRUE(IsWindowVisible(box));
  EXPECT_EQ(BackgroundChoice().background, kBackgroundColour);
  SetColorModel(kRgb);
  StepUp(kColourBar0, 2);
  PressSet();
  EXPECT_EQ(Drawing().backgroundColour, Rgb(2, 0, 0));
  EXPECT_EQ(ColourBox().customBackground, Rgb(2, 0, 0));
  // Back in the dialog, the sample has the colour the bars made.
  Run({});
  const Rect sample = DialogToPixels(kBackgroundSample, GetDialogBaseUnits());
  ASSERT_NE(ShownDialogs().back().picture, nullptr);
  EXPECT_EQ(ShownDialogs().back().picture->GetPixel(sample.left + 5, sample.top + 5), Rgb(2, 0, 0));

  EXPECT_EQ(Run({ClickAction(kSetOutlineColour)}), kSetOutlineColour);
  EXPECT_EQ(ColourBox().target, kOutlineColourTarget);
  EXPECT_EQ(BackgroundChoice().outline, kOutlineColour);
}

}  // namespace
}  // namespace volmar
