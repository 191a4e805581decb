// Edit > Remove and Replace as commands: the footprints, the Replace item, the redraw, the
// cursor, the modified flag and the marks around the store's take-out, and Save's letting go.
#include "shell/remove_replace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "files/file_commands.h"
#include "files/solid_file.h"
#include "files/stream.h"
#include "kernel/view_ids.h"
#include "modelling/merge.h"
#include "platform/recording_surface.h"
#include "platform/window.h"
#include "render/draw_state.h"
#include "resources/commands.h"
#include "services/program_services.h"
#include "shell_fixture.h"
#include "tools/tool_state.h"

namespace volmar {
namespace {

class RemoveReplaceTest : public ShellTest {
 protected:
  void TearDown() override {
    // The merge test switches merge mode on and sets the marks. Left that way, later tests in the
    // same process would see RemoveSelected act on the unselected objects instead.
    MergeMenu() = MergeSession{};
    ResetTools();
    ShellTest::TearDown();
  }
  // FindFootprint gives 0 for an object without a footprint, so a removed object should count as
  // not selected here.
  static bool Selected(int object) { return IsSelected(FindFootprint(object)) == 1; }
};

TEST_F(RemoveReplaceTest, RemoveThenReplaceBringsTheSelectionBack) {
  const int kept = AddCube(false);
  const int gone = AddCube(true);
  // The flag is cleared after the cubes are made, so finding it set later is due to the removal.
  Drawing().redrawPending = false;
  RemoveSelected();
  // Removing changes the object's kind but keeps its place in the store, so its id stays good
  // until a later step deletes it.
  EXPECT_EQ(KindOf(gone), kRemovedObject);
  EXPECT_EQ(KindOf(kept), kObjectRecord);
  EXPECT_EQ(ListCount(kSceneListId), 2) << "a removed object stays in the scene list";
  EXPECT_FALSE(Grayed(kCmdReplace));
  EXPECT_EQ(FindFootprint(gone), 0) << "the footprints are rebuilt for what is left";
  EXPECT_NE(FindFootprint(kept), 0);
  EXPECT_TRUE(Drawing().redrawPending);
  EXPECT_EQ(CurrentCursorName(), "arrow") << "the arrow comes back";

  // The remaining cube is selected on purpose, to show that Replace drops an existing selection
  // before selecting what it brings back.
  SetSelected(FindFootprint(kept), 1);
  ReplaceRemoved();
  EXPECT_EQ(KindOf(gone), kObjectRecord);
  EXPECT_TRUE(Selected(gone));
  EXPECT_FALSE(Selected(kept)) << "what comes back is selected alone";
  EXPECT_TRUE(Grayed(kCmdReplace));
}

TEST_F(RemoveReplaceTest, ASecondRemoveDeletesTheFirstForGood) {
  AddCube(false);
  AddCube(true);
  RemoveSelected();
  Shell().sceneModified = true;
  Drawing().autoRedraw = false;  // only a forced redraw gets through
  Drawing().redrawPending = false;

  // Nothing is selected by now, yet the command still deletes what the first one had only marked
  // as removed.
  RemoveSelected();
  ASSERT_EQ(ListCount(kSceneListId), 1);
  // Deleting for good compacts the store and may renumber objects, so the id is read from the
  // scene list again instead of kept from AddCube.
  const int kept = ListId(kSceneListId, 0, 0);
  EXPECT_TRUE(Grayed(kCmdReplace));
  EXPECT_TRUE(Drawing().redrawPending) << "the compacted store is drawn again";
  EXPECT_EQ(FootprintState().count, 1);
  EXPECT_NE(FindFootprint(kept), 0) << "the footprints name the renumbered objects";
  EXPECT_TRUE(Shell().sceneModified) << "the scene is not empty";
}

TEST_F(RemoveReplaceTest, MergeModeHidesWhatIsNotSelectedAndKeepsTheSelectionUnmarked) {
  SetSurfaceFactory([](int, int) -> std::unique_ptr<Surface> { return std::make_unique<RecordingSurface>(); });
  ShellWindows().sceneArea = CreateWindow(WindowSpec{"ViewSubWin", "", nullptr, 0, Rect{0, 0, 400, 300}, true});
  Tool().sceneArea = ShellWindows().sceneArea;
  const int cube = AddCube(true);
  const int other = AddCube(false);
  const int loose = AddCube(false);
  DestroyFootprint(FindFootprint(loose));  // never drawn, so without a footprint
  // The two rectangles do not overlap, so the bounds of a recorded call tell whose marks were
  // drawn.
  const Rect cubeRect{10, 10, 50, 50}, otherRect{100, 100, 140, 140};
  StoreFootprintView(cube, 0, CreateRegionHandle(Region(cubeRect)), cubeRect, kViewFront);
  StoreFootprintView(other, 1, CreateRegionHandle(Region(otherRect)), otherRect, kViewFront);
  Layout().oneView = false;
  for (bool& m : Tool().marked) m = true;
  MergeMenu().mode = true;
  // The cast holds because the surface factory set above makes nothing but RecordingSurface
  // objects. The calls recorded so far are dropped, so that only those of RemoveSelected are
  // examined.
  auto& area = static_cast<RecordingSurface&>(*WindowSurface(ShellWindows().sceneArea));
  area.ClearCalls();

  RemoveSelected();
  // Merge mode turns the choice round: the selected cube stays and the unselected one is taken
  // out. The third cube, having no footprint, is passed over.
  EXPECT_EQ(KindOf(cube), kObjectRecord);
  EXPECT_EQ(KindOf(other), kRemovedObject);
  EXPECT_EQ(KindOf(loose), kObjectRecord);
  // The menu item stays grayed in merge mode even though something was removed; ReplaceRemoved,
  // called directly below, still brings it back.
  EXPECT_TRUE(Grayed(kCmdReplace));
  std::vector<Rect> drawn;
  for (const DrawCall& d : area.Calls()) drawn.push_back(d.region.Bounds());
  ASSERT_FALSE(drawn.empty()) << "the selected object's marks are drawn over";
  for (const Rect& r : drawn) EXPECT_EQ(r, cubeRect);

  ReplaceRemoved();
  EXPECT_EQ(KindOf(other), kObjectRecord);
  EXPECT_TRUE(Selected(other));
}

TEST_F(RemoveReplaceTest, TheServicesRunTheCommands) {
  const int cube = AddCube(true);
  Services().removeSelection();
  EXPECT_EQ(KindOf(cube), kRemovedObject);
  Services().replaceRemoved();
  EXPECT_EQ(KindOf(cube), kObjectRecord);
  EXPECT_TRUE(Selected(cube));
}

// The scene document's writer lets go of the selection and of what Remove took out, then
// writes the store as it is left.
TEST_F(RemoveReplaceTest, SavingDeletesWhatWasRemovedForGood) {
  const int kept = AddCube(false);
  AddCube(true);
  RemoveSelected();
  // The remaining cube is selected so that saving has a selection to let go of as well as a
  // removed object.
  SetSelected(FindFootprint(kept), 1);
  MemoryStream saved;
  ASSERT_EQ(WriteSceneFile(saved), 1);
  ASSERT_EQ(ListCount(kSceneListId), 1);
  EXPECT_TRUE(Grayed(kCmdReplace));
  // The object is looked up through the scene list, as the save may have renumbered it.
  EXPECT_FALSE(Selected(ListId(kSceneListId, 0, 0)));
  MemoryStream again;
  ASSERT_EQ(WriteSolidFile(again), 1);
  // Writing the store again after the save gives the same bytes, so the saved scene matches the
  // store as the save left it, without the removed cube.
  EXPECT_EQ(saved.Bytes(), again.Bytes());
}

}  // namespace
}  // namespace volmar
