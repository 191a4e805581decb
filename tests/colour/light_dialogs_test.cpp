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

// A host that clicks the centre of the Back square and then OK.
bool ClickBackAndOk(DialogHandle d) {
  Rect back = DialogToPixels(kBackDiagram, GetDialogBaseUnits());
  SendDialogMessage(d, kLeftButtonUp, 0, PackPoint((back.left + back.right) / 2, (back.top + back.bottom) / 2));
  SendDialogMessage(d, kLeftButtonUp, 0, PackPoint(2, 2));  // outside both: nothing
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

  EXPECT_EQ(Run({ClickAction(kSetOutlineColour)}), kSetOutlineColour);
  EXPECT_EQ(ColourBox().target, kOutlineColourTarget);
  EXPECT_EQ(BackgroundChoice().outline, kOutlineColour);
}

}  // namespace
}  // namespace volmar
