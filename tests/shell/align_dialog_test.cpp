// Set Align Group, Do Align and centring as the menu runs them: the Align Objects dialog's
// paired choices, the moves per view, the out-of-universe refusal and running out of list
// memory.
#include "shell/modelling_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modelling/align.h"
#include "modelling/modelling_fixture.h"
#include "resources/dialogs.h"

namespace volmar {
namespace {

using Aligning = ModellingTest;

constexpr std::int16_t kNo = kNoChoice;

TEST_F(Aligning, DialogChoicesComeInPartnerPairs) {
  const struct {
    std::vector<int> clicks;
    int choices[4];
    std::vector<int> checked;
  } cases[] = {
      {{10}, {0, 0, kNo, kNo}, {10, 13}},            // the partner takes the same choice
      {{10, 10}, {kNo, kNo, kNo, kNo}, {}},          // the same button again clears both
      {{10, 15}, {0, 2, kNo, kNo}, {10, 15}},        // a second choice is the group's alone
      {{16, 21, 17}, {kNo, kNo, 1, 2}, {17, 21}},
      {{19, 20, 20}, {kNo, kNo, kNo, kNo}, {}},
      {{11, 20}, {1, 1, 1, 1}, {11, 14, 17, 20}},
  };
  for (const auto& c : cases) {
    std::vector<DialogAction> actions;
    for (int id : c.clicks) actions.push_back(ClickAction(id));
    actions.push_back(ClickAction(kAlignOk));
    QueueDialogScript("ALIGNDLG", actions);
    EXPECT_EQ(DialogBox(*FindDialogTemplate(kAlignDialogNumber), 0, AlignDialogProc), 1);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(Alignment().choice[g], c.choices[g]) << g;
    const ShownDialog& shown = ShownDialogs().back();
    for (int id = 10; id <= 21; ++id) {
      bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
      EXPECT_EQ(shown.Control(id)->checked, expected) << id;
    }
  }
  // Every showing starts with nothing chosen; Cancel ends it with false.
  QueueDialogScript("ALIGNDLG", {ClickAction(kAlignCancel)});
  EXPECT_EQ(DialogBox(*FindDialogTemplate(kAlignDialogNumber), 0, AlignDialogProc), 0);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(Alignment().choice[g], kNo);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(Aligning, MovesTheMobileGroupAsTheViewShowsIt) {
  // The stationary cube spans +-2000; the mobile one x 3000..7000, y 5000..9000, z 1000..5000.
  const struct {
    int view;
    std::vector<int> clicks;
    Transform move;
  } cases[] = {
      {kViewFront, {16}, Moved(0, -7002, 0)},              // left edges, two units apart
      {kViewFront, {11}, Moved(-5000, 0, 0)},              // only a vertical move
      {kViewFront, {11, 17}, Moved(-5000, -7000, 0)},      // centre on centre
      {kViewFront, {12, 13}, Moved(-998, 0, 0)},           // below the stationary cube
      {kViewCamera, {17}, Moved(0, -7000, 0)},             // the camera uses the front's axes
      {kViewBack, {16}, Moved(0, -6998, 0)},               // screen left is world +y
      {kViewTop, {11}, Moved(0, 0, -3000)},                // vertical is along z
      {kViewTop, {10}, Moved(0, 0, -2998)},                // screen top is world +z
      {kViewBottom, {10}, Moved(0, 0, -3002)},
      {kViewLeft, {16}, Moved(0, 0, -2998)},
      {kViewRight, {16, 11}, Moved(-5000, 0, -3002)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    ResetAlignment();
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    Views().currentView = c.view;
    int stationary = AddCube();
    int mobile = AddCube(5000, 7000, 3000);
    Select(stationary);
    SetAlignGroup();
    Select(mobile);
    std::vector<DialogAction> actions;
    for (int id : c.clicks) actions.push_back(ClickAction(id));
    actions.push_back(ClickAction(kAlignOk));
    QueueDialogScript("ALIGNDLG", actions);
    Recorded().invalidations.clear();
    DoAlign();
    EXPECT_EQ(RecordTransform(mobile), c.move);
    EXPECT_TRUE(IsIdentity(RecordTransform(stationary)));
    EXPECT_FALSE(Alignment().groupSet);
    EXPECT_EQ(Recorded().invalidations, std::vector<bool>{true});
  }
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(Aligning, CancelEndsTheGroupWithoutMoving) {
  int stationary = AddCube();
  int mobile = AddCube(5000, 0, 0);
  Select(stationary);
  SetAlignGroup();
  Select(mobile);
  QueueDialogScript("ALIGNDLG", {ClickAction(10), ClickAction(kAlignCancel)});
  DoAlign();
  EXPECT_TRUE(IsIdentity(RecordTransform(mobile)));
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_EQ(Alignment().stationary.handle, 0u);
}

TEST_F(Aligning, OutOfUniverseKeepsTheGroup) {
  int stationary = AddCube(0, 14000, 0);  // y 12000..16000
  int mobile = AddCube();
  Select(stationary);
  SetAlignGroup();
  Select(mobile);
  QueueDialogScript("ALIGNDLG", {ClickAction(18), ClickAction(kAlignOk)});  // right of the right edge
  DoAlign();
  EXPECT_TRUE(IsIdentity(RecordTransform(mobile)));
  EXPECT_TRUE(Alignment().groupSet);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Align would move object out of universe");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Align Error");
  EXPECT_EQ(ShownMessageBoxes()[0].flags & kMbIconMask, unsigned{kMbIconExclamation});
  EXPECT_EQ(MessageBoxScript().beeps, 1);

  // Other choices can be tried on the same group.
  QueueDialogScript("ALIGNDLG", {ClickAction(16), ClickAction(kAlignOk)});
  DoAlign();
  EXPECT_EQ(RecordTransform(mobile), Moved(0, 13998, 0));
  EXPECT_FALSE(Alignment().groupSet);
}

TEST_F(Aligning, DoAlignWithNothingSelectedOnlyBeeps) {
  int stationary = AddCube();
  Select(stationary);
  SetAlignGroup();
  DoAlign();
  EXPECT_EQ(MessageBoxScript().beeps, 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(ShownDialogs().empty());
  EXPECT_TRUE(Alignment().groupSet);
}

TEST_F(Aligning, ListMemoryFailureGivesTheMessage) {
  int cube = AddCube();
  Select(cube);
  FailAllocationAfter(0);
  SetAlignGroup();
  FailAllocationAfter(-1);
  EXPECT_FALSE(Alignment().groupSet);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Could not do Alignment");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Memory Error");
  EXPECT_EQ(MessageBoxScript().beeps, 1);

  FailAllocationAfter(0);
  CenterHorizontal();
  FailAllocationAfter(-1);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "Could not do Centering");
  EXPECT_TRUE(IsIdentity(RecordTransform(cube)));
}

}  // namespace
}  // namespace volmar
