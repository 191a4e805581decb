// The about box's scene counts, the title status that follows the selection, and the titles
// dialog that edits the current title in the store.
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/memory.h"
#include "resources/dialogs.h"
#include "shell/about_box.h"
#include "shell/titles.h"
#include "shell/windows.h"
#include "shell_fixture.h"

namespace volmar {


namespace {

// Runs the about box and the titles dialog against a real store, with scripted actions in place of
// a user. Selecting a footprint sets CurrentTitle and the status line; the dialog then edits that
// title, and OK writes it back to the item in the store, which may have to grow. The fixture keeps
// the store locked while a test body runs, so tests that send a message to the frame window unlock
// it first and lock it again afterwards. Dialogs, message boxes and the current title are shared
// state, reset around each test.
class AboutTitlesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetDialogs();
    CurrentTitle() = TitleStatus{};
  }
  void TearDown() override {
    // Lifts the ceiling set by the out-of-memory test, so that it can't make allocations fail in
    // later tests.
    SetMemoryCeiling(0);
    ResetDialogs();
    ShellTest::TearDown();
  }

  // A clone made by hand: a further record pair whose record A shares the object's list.
  static int AddCloneOf(int object) {
    // The first append makes record A, and its link is pointed at the source's list, so no
    // geometry is copied. The second append makes the other record of the pair, whose id stands
    // for the clone. LastItemId has to be read straight after each append, before another item
    // takes its place.
    EXPECT_EQ(AppendObjectRecord(), 0);
    SetRecordLink(LastItemId(), static_cast<std::int16_t>(ObjectList(object)));
    EXPECT_EQ(AppendObjectRecord(), 0);
    int clone = LastItemId();
    EXPECT_EQ(AddToScene(clone), 0);
    return clone;
  }

  static std::string Status() { return Shell().statusText[kStatusLine]; }
  // Built from pointer and size because titles hold zero bytes, where a plain C string would end.
  static std::string Bytes(int id) {
    return std::string(reinterpret_cast<const char*>(ItemData(id)), ItemSize(id));
  }
  // Every vertex of every polygon of the object, to see that resizing its title moved no data.
  static std::vector<int> Vertices(int object) {
    std::vector<int> v;
    int list = ObjectList(object);
    for (std::uint32_t i = 0; i < ListCount(list); ++i) {
      int polygon = ListId(list, 0, i);
      for (std::uint32_t k = 0; k < PolygonVertexCount(polygon); ++k) v.push_back(PolygonVertex(polygon, k));
    }
    return v;
  }
  // The line fields have consecutive control ids. Only the given lines are typed; fields past them
  // keep what the dialog put there, so a shorter list doesn't clear the rest.
  static std::vector<DialogAction> TypeLines(const std::vector<std::string>& lines) {
    std::vector<DialogAction> actions;
    for (std::size_t i = 0; i < lines.size(); ++i)
      actions.push_back(TypeAction(kTitlesFirstLine + static_cast<int>(i), lines[i]));
    actions.push_back(ClickAction(kTitlesOk));
    return actions;
  }
};

TEST_F(AboutTitlesTest, AboutBoxShowsTheSceneCounts) {
  struct Case {
    int cubes;
    bool clone;
    const char *objects, *clones, *points, *polygons;
  };
  // A clone counts as an object but adds no points or polygons: one cube and its clone give 2
  // objects, 1 clone, 8 points and 6 polygons, while two separate cubes give 16 and 12.
  for (Case c : {Case{0, false, "0", "0", "0", "0"}, Case{1, true, "2", "1", "8", "6"},
                 Case{2, false, "2", "0", "16", "12"}}) {
    SCOPED_TRACE(c.objects);
    // Each case starts from an empty store, or the cubes of the case before would be counted as
    // well.
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    int cube = 0;
    for (int i = 0; i < c.cubes; ++i) cube = AddCube(false);
    if (c.clone) AddCloneOf(cube);
    int locks = BlockLockCount(Store().itemHeapHandle);
    ShowAboutBox();
    const ShownDialog& d = ShownDialogs().back();
    EXPECT_EQ(d.name, "ABOUT");
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.Text(kAboutObjects), c.objects);
    EXPECT_EQ(d.Text(kAboutClones), c.clones);
    EXPECT_EQ(d.Text(kAboutPoints), c.points);
    EXPECT_EQ(d.Text(kAboutPolygons), c.polygons);
    // Counting walks locked store data, so the box must release as many locks as it takes; one
    // left over would show up here.
    EXPECT_EQ(BlockLockCount(Store().itemHeapHandle), locks);
  }
}

TEST_F(AboutTitlesTest, SystemCommandOpensTheAboutBox) {
  UnlockStore();  // between messages
  FrameWindowProc(ShellWindows().frame, kSystemCommand, kCmdAbout, 0);
  LockStore();
  ASSERT_EQ(ShownDialogs().size(), 1u);
  EXPECT_EQ(ShownDialogs()[0].number, 1);
}

TEST_F(AboutTitlesTest, TheStatusLineFollowsTheSelection) {
  ShowSceneTitle();
  EXPECT_EQ(Status(), "Whole Scene: Untitled ");  // its creation text, padded to even length
  int cube = AddCube(false);
  int clone = AddCloneOf(cube);
  // AddCube has already made a footprint for the cube, but the clone was built by hand and needs
  // its own before it can be selected.
  FootprintHandle cubeFootprint = FindFootprint(cube), cloneFootprint = CreateFootprint(clone);
  SetSelected(cubeFootprint, 1);
  EXPECT_EQ(Status(), "Primitive: Cube ");
  EXPECT_EQ(CurrentTitle().currentTitleItem, ObjectTitle(cube));
  SetSelected(cubeFootprint, 0);
  EXPECT_EQ(Status(), "Whole Scene: Untitled ");
  // Item 0 stands for the scene title, which takes over when nothing is selected.
  EXPECT_EQ(CurrentTitle().currentTitleItem, 0);
  SetSelected(cloneFootprint, 1);  // a clone shares its source's title
  EXPECT_EQ(Status(), "Primitive: Cube ");
  EXPECT_EQ(CurrentTitle().currentTitleItem, ObjectTitle(cube));
}

TEST_F(AboutTitlesTest, TitleItemsReadAsFiveLines) {
  using Lines = std::array<std::string, kTitleLines>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::string longLine(60, 'x');
  // A zero byte ends a line, and so does the end of the item, as in the first case, which has
  // none. The lengths are given explicitly because the literals contain zeros: the second has 18
  // bytes, and counting would otherwise stop after \"one\".
  const Case cases[] = {
      {"Primitive: Cube ", {"Primitive: Cube ", "", "", "", ""}},
      {std::string("one\0two\0\0four\0\0six", 18), {"one", "two", "", "four", ""}},  // a sixth line is ignored
      {std::string("a\0b\0", 4), {"a", "b", "", "", ""}},
      {longLine, {std::string(kTitleLineLength, 'x'), "", "", "", ""}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(AppendItemCopy(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                             static_cast<std::uint32_t>(c.bytes.size()), kText, 0, 0, 0),
              0);
    EXPECT_EQ(ReadTitleLines(LastItemId()), c.lines) << c.bytes;
  }
}

TEST_F(AboutTitlesTest, OkStoresFiveZeroTerminatedLinesOfEvenLength) {
  struct Case {
    std::vector<std::string> typed;
    std::string stored;
  };
  const std::string longLine(60, 'y');
  // Each of the five lines is stored with a closing zero, empty ones included, and the total is
  // made even. \"Red box\" takes 7 + 5 = 12 bytes, while \"Cube\" takes 4 + 5 = 9 and is padded to
  // 10. The 60-character line is cut to kTitleLineLength.
  const Case cases[] = {
      {{"Red box"}, std::string("Red box\0\0\0\0\0", 12)},
      {{"Cube"}, std::string("Cube\0\0\0\0\0\0", 10)},  // one more zero byte for even length
      {{"Cube", "", "third"}, std::string("Cube\0\0third\0\0\0", 14)},
      {{longLine, "a", "b", "c", "d"}, std::string(kTitleLineLength, 'y') + std::string("\0a\0b\0c\0d\0", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0]);
    // The cube is added selected, which makes its title the one the dialog edits.
    int cube = AddCube(true);
    int title = ObjectTitle(cube);
    std::vector<int> vertices = Vertices(cube);
    // Cleared after the cube is added, so that the flag checked below can only have been set by
    // the dialog.
    Shell().sceneModified = false;
    QueueDialogScript("OBJTITLEDLG", TypeLines(c.typed));
    EXPECT_TRUE(RunTitlesDialog());
    EXPECT_EQ(Bytes(title), c.stored);
    // The status line shows just the first line of the title, cut to the length that was stored.
    EXPECT_EQ(Status(), c.typed[0].substr(0, kTitleLineLength));
    EXPECT_TRUE(Shell().sceneModified);
    EXPECT_EQ(Vertices(cube), vertices);
    EXPECT_EQ(ShownDialogs().back().Text(kTitlesHeading), "Object Title");
    EXPECT_EQ(ReadTitleLines(title), CurrentTitle().lines);
  }
  // Editing object titles must leave the scene's own title as it was.
  EXPECT_EQ(TitleText(0), "Whole Scene: Untitled ");
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(AboutTitlesTest, CancelLeavesTheSceneTitleAlone) {
  ShowSceneTitle();
  QueueDialogScript("OBJTITLEDLG", {TypeAction(kTitlesFirstLine, "Changed"), ClickAction(kTitlesCancel)});
  EXPECT_FALSE(RunTitlesDialog());
  const ShownDialog& d = ShownDialogs().back();
  EXPECT_EQ(d.Text(kTitlesHeading), "Scene Title");
  EXPECT_EQ(TitleText(0), "Whole Scene: Untitled ");
  EXPECT_EQ(Status(), "Whole Scene: Untitled ");
  EXPECT_FALSE(Shell().sceneModified);
}

TEST_F(AboutTitlesTest, TheDialogStartsWithTheCurrentLines) {
  int cube = AddCube(true);
  QueueDialogScript("OBJTITLEDLG", TypeLines({"first", "second", "", "", "fifth"}));
  RunTitlesDialog();
  // Deselecting and selecting again makes the current title be read from the store, so the second
  // dialog shows what was saved and not what the first one left in memory.
  SetSelected(FindFootprint(cube), 0);
  SetSelected(FindFootprint(cube), 1);
  QueueDialogScript("OBJTITLEDLG", {ClickAction(kTitlesCancel)});
  RunTitlesDialog();
  const ShownDialog& d = ShownDialogs().back();
  const char* expected[] = {"first", "second", "", "", "fifth"};
  for (int i = 0; i < kTitleLines; ++i) EXPECT_EQ(d.Text(kTitlesFirstLine + i), expected[i]) << i;
}

TEST_F(AboutTitlesTest, TitleThatCannotGrowStaysAsItWas) {
  int cube = AddCube(true);
  int title = ObjectTitle(cube);
  std::string before = Bytes(title);
  const std::string line(kTitleLineLength, 'z');
  // Five full lines of 49 characters with their zeros take 250 bytes. With that much already free,
  // the edit could succeed under the ceiling and the failure would not be tested.
  ASSERT_LT(ItemHeapFree(), 5 * 50);  // the edit needs the heap to grow
  // A ceiling equal to the memory now in use makes the next attempt to grow the heap fail.
  SetMemoryCeiling(MemoryInUse());
  QueueDialogScript("OBJTITLEDLG", TypeLines({line, line, line, line, line}));
  RunTitlesDialog();
  EXPECT_EQ(Bytes(title), before);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Not enough memory");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Memory Error");
  EXPECT_EQ(Status(), "Primitive: Cube ");
  // The typed lines must not survive the failure: the current title goes back to matching the
  // stored bytes, or the status line and the next dialog would show text that was never saved.
  EXPECT_EQ(CurrentTitle().lines[0], "Primitive: Cube ");
}

TEST_F(AboutTitlesTest, PressOnTheStatusLineEditsTheTitleAndGrowsTheStore) {
  int cube = AddCube(true);
  const std::string line(kTitleLineLength, 'w');
  ASSERT_LT(ItemHeapFree(), 5 * 50);
  QueueDialogScript("OBJTITLEDLG", TypeLines({line, line, line, line, line}));
  UnlockStore();  // between messages, as the frame window finds it
  FrameWindowProc(ShellWindows().frame, kTitlesDialogMessage, 0, 0);
  LockStore();
  // 5 * (49 + 1) = 250 is already even, so no padding byte is added.
  EXPECT_EQ(ItemSize(ObjectTitle(cube)), 5u * 50u);
  // The fifth line is the last one written, so finding it whole shows that the title was stored to
  // its end after the heap grew.
  EXPECT_EQ(ReadTitleLines(ObjectTitle(cube))[4], line);
  EXPECT_EQ(Status(), line);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
}  // namespace volmar
