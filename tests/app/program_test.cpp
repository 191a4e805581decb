// The whole program on the headless host, used as a user would: menu commands, keys and
// clicks in, pixels, status texts and the scene store out.
#include <gtest/gtest.h>

#include <fstream>

#include "program_fixture.h"

#include <cstdio>

#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/solid_file.h"
#include "modelling/align.h"
#include "modelling/merge.h"
#include "platform/clipboard.h"
#include "modelling/block_font.h"
#include "modelling/outline_letter.h"
#include "modelling/text3d.h"
#include "platform/qt/qt_outline_fonts.h"

#include <filesystem>
#include <fstream>
#include "shell/shell_services.h"
#include "shell/windows.h"
#include "store/footprint.h"
#include "tools/selection.h"
#include "tools/tool_state.h"

namespace volmar {
namespace {

// PaintedPixels looks at one pixel in four and skips white, black and the frame grey, so it is 0
// for an empty scene. A count above 20 therefore stands for roughly 80 or more coloured pixels.
TEST_F(ProgramTest, CreateCubeShowsItAndItsTitle) {
  EXPECT_EQ(PaintedPixels(), 0);
  Choose(kCmdCube);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_TRUE(Shell().sceneModified);
  EXPECT_GT(PaintedPixels(), 20) << "the cube is drawn in the camera view";
  Choose(kCmdFront);
  EXPECT_EQ(Views().currentView, kViewFront);
  EXPECT_EQ(Status(), "Primitive: Cube ") << "drawn in an axis view, the new cube is selected";
  // FindFootprint turns the record id into the footprint that selection works on. It is asked for
  // after Front has been chosen, because the cube gets selected by being drawn in an axis view.
  EXPECT_EQ(IsSelected(FindFootprint(LastItemId())), 1);
}

TEST_F(ProgramTest, FourViewsAndTheirLabelBoxes) {
  Choose(kCmdCube);
  Choose(kCmdFront);
  Choose(kCmdFourView);
  EXPECT_FALSE(Layout().oneView);
  // The Front/Back quadrant's name box switches it to Back.
  Rect name = NameBox(kQuadFrontBack);
  // NameBox gives logical scene coordinates, which ClickScene converts to device and then screen
  // points. Aiming at the middle keeps rounding in that conversion from landing outside the box.
  ClickScene({(name.left + name.right) / 2, (name.top + name.bottom) / 2});
  EXPECT_EQ(Views().currentView, kViewBack);
  EXPECT_EQ(Layout().familyChoice[kQuadFrontBack], kViewBack);
  // The zoom box of the Top/Bottom quadrant shows that view alone.
  Rect zoom = ZoomBox(kQuadTopBottom);
  // This click needs the four views still on screen, so it also relies on the name box having
  // changed only the choice of view.
  ClickScene({(zoom.left + zoom.right) / 2, (zoom.top + zoom.bottom) / 2});
  EXPECT_TRUE(Layout().oneView);
  EXPECT_EQ(Views().currentView, kViewTop);
}

TEST_F(ProgramTest, ZoomBoxRedrawsAsOneViewWithAutoRedrawOff) {
  Choose(kCmdCube);
  Choose(kCmdAutoRedraw);
  ASSERT_FALSE(Drawing().autoRedraw);
  Choose(kCmdFourView);
  Rect zoom = ZoomBox(kQuadTopBottom);
  ClickScene({(zoom.left + zoom.right) / 2, (zoom.top + zoom.bottom) / 2});
  ASSERT_TRUE(Layout().oneView);
  // ScenePixels returns a reference to the surface's own image, which the repaint below draws
  // over. Without the copy the test would compare that image with itself.
  const QImage shown = ScenePixels().copy();
  // Unlike a bare InvalidateRect, this asks for the objects to be drawn again, so it gives the
  // reference picture even with automatic redrawing off.
  InvalidateView(true);
  Run();
  EXPECT_TRUE(shown == ScenePixels()) << "the screen shows the one view a full repaint draws";
}

TEST_F(ProgramTest, RepaintWithoutPendingRedrawDrawsNoObjects) {
  Choose(kCmdCube);
  ASSERT_GT(PaintedPixels(), 20);
  // Only the window is marked as needing paint, and no redraw of the scene is requested. The paint
  // then clears the area and reports in the status line that the objects were left out.
  InvalidateRect(ShellWindows().sceneArea);  // uncovered: nothing changed
  Run();
  EXPECT_EQ(PaintedPixels(), 0);
  EXPECT_EQ(Status(), "Redrawing not done");
}

TEST_F(ProgramTest, SuperCameraAndBackByAClick) {
  Choose(kCmdCube);
  Choose(kCmdSuperCamera);
  EXPECT_TRUE(Layout().superCameraShowing);
  EXPECT_TRUE(IsWindowVisible(ShellWindows().super));
  EXPECT_FALSE(IsWindowVisible(ShellWindows().viewWin));
  // PostMouseInput takes screen coordinates. ClickScene would not do here, since it works out its
  // point from the scene area and not from the full-screen window. The press alone is enough to
  // return.
  PostMouseInput(kLeftButtonDown, {10, 10});
  Run();
  EXPECT_FALSE(Layout().superCameraShowing);
  EXPECT_FALSE(IsWindowVisible(ShellWindows().super));
  EXPECT_TRUE(IsWindowVisible(ShellWindows().viewWin));
}

// In the full-screen camera, Ctrl alone and the control-key shortcuts keep it showing; the
// middle button returns, and Four View (Ctrl+4) returns straight to four views.
TEST_F(ProgramTest, SuperCameraKeysAndButtons) {
  struct Case {
    const char* what;
    int key;  // pressed with Ctrl; kKeyNone: the middle button instead
    // Both are expectations for after the input: whether the full-screen window still shows, and
    // the value of Layout().oneView. Ctrl+4 expects false for both, as it leaves the camera and
    // splits the view.
    bool stillShowing, oneView;
  };
  const Case cases[] = {
      {"Ctrl alone", kKeyControl, true, true},
      {"Ctrl+0", kKey0, true, true},
      {"Ctrl+9", kKey9, true, true},
      {"middle button", kKeyNone, false, true},
      {"Ctrl+4", kKey4, false, false},
  };
  Choose(kCmdCube);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from one view, so the oneView check does not depend on what an earlier case
    // left behind.
    Choose(kCmdOneView);
    Choose(kCmdSuperCamera);
    ASSERT_TRUE(Layout().superCameraShowing);
    // Key posts its character message to whichever window has the focus, so the shortcuts below
    // reach the full-screen camera only if it took the focus when it opened.
    EXPECT_EQ(GetFocus(), ShellWindows().super);
    if (c.key == kKeyNone) {
      PostMouseInput(kMiddleButtonDown, {10, 10});
      PostMouseInput(kMiddleButtonUp, {10, 10});
      Run();
    } else {
      Key(c.key, true);
    }
    EXPECT_EQ(Layout().superCameraShowing, c.stillShowing);
    EXPECT_EQ(IsWindowVisible(ShellWindows().super), c.stillShowing);
    EXPECT_EQ(IsWindowVisible(ShellWindows().viewWin), !c.stillShowing);
    EXPECT_EQ(Layout().oneView, c.oneView);
    // A shortcut may leave the camera rotating by itself; that is stopped here so that it does not
    // run on into the next case.
    if (Tool().autoRotating) Choose(kCmdAutoRotate);
    // The first three cases are meant to leave the full-screen window up. A left click closes it,
    // so that the next case can open it anew.
    if (Layout().superCameraShowing) {
      PostMouseInput(kLeftButtonDown, {10, 10});
      Run();
    }
  }
}

// A light preset moves the sun in the ambient strip at once, as a full repaint draws it.
TEST_F(ProgramTest, LightPresetRepaintsTheAmbientStrip) {
  // This reference stays bound to the view window's own image, so after the later Run it shows the
  // new pixels, while the copy keeps those the command left.
  const QImage& view = static_cast<const RasterSurface*>(BackingSurface(ShellWindows().viewWin))->Image();
  Choose(kCmdLightAmbientOnly);
  const QImage shown = view.copy();
  // Forces a full paint of the same state. If the preset had changed the light without redrawing
  // the strip, the sun would move only now and the two images would differ.
  InvalidateRect(ShellWindows().viewWin);
  Run();
  EXPECT_TRUE(shown == view);
}

TEST_F(ProgramTest, UndoTakesBackThePendingMoves) {
  Choose(kCmdCube);
  Transform moved;
  Translation(moved, 100, 0, 0);
  // The moves are written straight into the records, with no command or mouse drag. Undo has to
  // clear both the object's transform and the one in kSceneRecordB.
  SetRecordTransform(LastItemId(), moved);
  SetRecordTransform(kSceneRecordB, moved);
  Choose(kCmdUndo);
  EXPECT_TRUE(IsIdentity(RecordTransform(LastItemId())));
  EXPECT_TRUE(IsIdentity(RecordTransform(kSceneRecordB)));
}

// The sign of frameSetting tells shaded (negative) from outline (positive), and its size tells the
// frame: 1 is thin, 3 is medium. Shade turns 1 into -1, and Medium then gives -3. Lines Only goes
// back to 1, not to 3, because each mode remembers its own frame, and Solid Shading restores -3.
TEST_F(ProgramTest, FrameAndDrawModeChoicesThroughTheMenu) {
  EXPECT_TRUE(IsGrayed(ProgramMenu(), kCmdShade)) << "no frame: nothing to shade";
  Choose(kCmdFrameThin);
  EXPECT_EQ(Drawing().frameSetting, 1);
  Choose(kCmdShade);
  EXPECT_EQ(Drawing().frameSetting, -1);
  Choose(kCmdFrameMedium);
  EXPECT_EQ(Drawing().frameSetting, -3);
  Choose(kCmdLinesOnly);
  EXPECT_EQ(Drawing().frameSetting, 1) << "the thin frame, in outline (the memory of Lines Only)";
  Choose(kCmdSolidShading);
  EXPECT_EQ(Drawing().frameSetting, -3) << "Solid Shading gets its frame choice back";
}

TEST_F(ProgramTest, KeysAsTheKeyboardGivesThem) {
  Choose(kCmdCube);
  Choose(kCmdFront);
  ASSERT_EQ(IsSelected(FindFootprint(LastItemId())), 1);
  // Key input goes to the window with the focus, so the frame is given it before the keys are
  // sent.
  SetFocus(ShellWindows().frame);
  Key(kKeyEnter);  // character 13 is Ctrl+M's too, but Enter alone does not mirror
  EXPECT_EQ(ListCount(kSceneListId), 1);
  Key(kKeyU, true);  // Ctrl+U is in the accelerator table with no command
  EXPECT_EQ(ListCount(kSceneListId), 1);
  Key(kKeyBackspace);  // removes the selection, as Shift+Delete does
  // Removal marks the record by its kind byte and leaves it in the scene list, so entry 0 can
  // still be looked up. Code that walks the list has to look at the kind and not trust the count.
  EXPECT_EQ(KindByte(ListId(kSceneListId, 0, 0)), kRemovedObject);
  EXPECT_FALSE(IsGrayed(ProgramMenu(), kCmdReplace));
}

TEST_F(ProgramTest, GrayItemsCannotBeReachedThroughAccelerators) {
  Choose(kCmdCube);
  ASSERT_TRUE(IsGrayed(ProgramMenu(), kCmdReplace));
  SetFocus(ShellWindows().frame);
  // Key can hold only Ctrl, so Shift is set by hand. It must stay down until Run has dispatched
  // the key, or the key would arrive as a plain Insert.
  SetKeyDown(kKeyShift, true);
  PostKeyInput(kKeyDown, kKeyInsert);  // Shift+Insert: Replace
  Run();
  SetKeyDown(kKeyShift, false);
  EXPECT_EQ(KindByte(ListId(kSceneListId, 0, 0)), kObjectRecord);
}

TEST_F(ProgramTest, ClosingAModifiedSceneAsksFirst) {
  Choose(kCmdCube);
  // Answers are queued before the message is dispatched, because the box opens and is answered
  // inside Run.
  QueueAnswer(kAnswerCancel);
  PostMessage(ShellWindows().frame, kClose);
  Run();
  // An assertion that stops the test, since back() on an empty list is undefined.
  ASSERT_FALSE(ShownMessageBoxes().empty());
  EXPECT_NE(ShownMessageBoxes().back().text.find("Save current changes?"), std::string::npos);
  EXPECT_TRUE(IsWindow(ShellWindows().frame)) << "Cancel keeps the program running";
  // Cancel left the scene modified, so the second close asks again and needs an answer of its own.
  QueueAnswer(kAnswerNo);
  PostMessage(ShellWindows().frame, kClose);
  Run();
  EXPECT_FALSE(IsWindow(ShellWindows().frame)) << "No discards the scene and ends the program";
  EXPECT_TRUE(QuitPosted());
}

// Leaving the program from merge mode and saving on the way: the file keeps the objects that
// merge mode hid, as objects of the scene, beside the two merge objects.
TEST_F(ProgramTest, SavingOnExitFromMergeModeKeepsEveryObject) {
  const std::string path = ::testing::TempDir() + "volmar-program-merge-" + std::to_string(::getpid()) + ".SOL";
  std::remove(path.c_str());
  Choose(kCmdSphere1);
  // Kept now, because LastItemId moves on when the cube and the wedge are made.
  const int sphere = LastItemId();
  Transform away;
  // Moves the sphere clear of the other two objects, so that the front view has a point where Pick
  // finds the sphere and nothing else.
  Translation(away, 8000, 0, 0);
  SetRecordTransform(ObjectRecordA(sphere), away);
  Choose(kCmdCube);
  Choose(kCmdWedge);
  Choose(kCmdFront);
  Choose(kCmdSelectAll);
  // Shift and a click on the sphere let it go.
  Point onSphere{-1, -1};
  // Tries the 1200 x 1200 logical space in steps of 10, at most 14400 points. The starting x of -1
  // means not found yet; the first hit makes it non-negative and ends both loops.
  for (int y = 0; y < 1200 && onSphere.x < 0; y += 10)
    for (int x = 0; x < 1200 && onSphere.x < 0; x += 10)
      if (Pick({x, y}) == FindFootprint(sphere)) onSphere = {x, y};
  ASSERT_GE(onSphere.x, 0);
  SetKeyDown(kKeyShift, true);
  ClickScene(onSphere);
  SetKeyDown(kKeyShift, false);
  ASSERT_FALSE(IsGrayed(ProgramMenu(), kCmdEnterMerge)) << "two objects selected";
  Choose(kCmdEnterMerge);
  ASSERT_TRUE(MergeMenu().mode);
  // Closing asks two things in turn, whether to save and under what name. Both replies must be
  // waiting before Run, which handles the whole exit.
  QueueAnswer(kAnswerYes);
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, path), ClickAction(kFileDialogOk)});
  PostMessage(ShellWindows().frame, kClose);
  Run();
  ASSERT_FALSE(IsWindow(ShellWindows().frame));
  ShutdownApplication();
  // Starts the program again with an empty scene, so the objects counted below can only come from
  // the saved file.
  SetUp();
  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, path), ClickAction(kFileDialogOk)});
  Choose(kCmdIncludeBoth);
  // Deleted before the checks, because a failing ASSERT leaves the test at once and would leave
  // the file behind.
  std::remove(path.c_str());
  // The cube and the wedge were the merge objects; the third is the sphere that merge mode hid.
  ASSERT_EQ(ListCount(kSceneListId), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KindOf(ListId(kSceneListId, 0, i)), kObjectRecord) << i;
  EXPECT_GT(PaintedPixels(), 20);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(ProgramTest, CloneAndMirrorThroughTheMenu) {
  Choose(kCmdCube);
  // Clone and Mirror work on the selection, and drawing the new cube in an axis view is what
  // selects it.
  Choose(kCmdFront);
  Choose(kCmdClone);
  EXPECT_EQ(ListCount(kSceneListId), 2);
  // Equal ids mean one geometry list serves both objects, so a change to its points would show in
  // both. A mirror's points differ, so it needs a list of its own.
  EXPECT_EQ(ObjectList(ListId(kSceneListId, 0, 0)), ObjectList(ListId(kSceneListId, 0, 1))) << "shared geometry";
  Choose(kCmdMirror);
  EXPECT_EQ(ListCount(kSceneListId), 3);
  EXPECT_NE(ObjectList(ListId(kSceneListId, 0, 2)), ObjectList(ListId(kSceneListId, 0, 0))) << "a mirror owns its points";
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(ProgramTest, SaveTiffWritesTheSceneArea) {
  Choose(kCmdCube);
  std::string path = ::testing::TempDir() + "volmar-program-test-" + std::to_string(::getpid()) + ".TIF";
  // Clears any leftover, so that opening the file below proves this run wrote it.
  std::remove(path.c_str());
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, path), ClickAction(kFileDialogOk)});
  Choose(kCmdSaveTiff);
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << "the TIFF file was written";
  unsigned char head[4] = {};
  EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
  std::fclose(f);
  // A TIFF file starts with its byte order, "II" for little-endian, followed by the number 42 in
  // two bytes, low byte first.
  EXPECT_EQ(head[0], 'I');
  EXPECT_EQ(head[1], 'I');
  EXPECT_EQ(head[2], 42);
  std::remove(path.c_str());
}

// File > Export Mesh... through the program's save dialog: the extension typed picks the
// format, and a name without one becomes an STL file.
TEST_F(ProgramTest, ExportMeshWritesTheFormatTheNameAsksFor) {
  Choose(kCmdCube);
  struct Export {
    // The name entered in the dialog, the file expected on disk, and the bytes that file must
    // begin with.
    std::string typed, written, head;
  };
  const std::string dir = ::testing::TempDir();
  // The OFF header counts points, faces and edges: the cube has 8 corners and 6 faces, and the
  // edge count is written as 0. The last entry has no extension and expects .STL to be added.
  const Export exports[] = {{dir + "volmar-mesh.off", dir + "volmar-mesh.off", "OFF\n8 6 0\n"},
                            {dir + "volmar-mesh.obj", dir + "volmar-mesh.obj", "# Volmar"},
                            {dir + "volmar-mesh", dir + "volmar-mesh.STL", "Volmar scene"}};
  for (const Export& e : exports) {
    std::remove(e.written.c_str());
    QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, e.typed), ClickAction(kFileDialogOk)});
    Choose(kCmdExportMesh);
    std::ifstream in(e.written, std::ios::binary);
    // Sized to the expected opening, so exactly that many bytes are read and compared; a shorter
    // file fails the read.
    std::string head(e.head.size(), '\0');
    ASSERT_TRUE(in.read(head.data(), static_cast<std::streamsize>(head.size()))) << e.written;
    EXPECT_EQ(head, e.head);
    in.close();
    std::remove(e.written.c_str());
  }
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(ProgramTest, CopyPutsAMonochromeBitmapOnTheClipboard) {
  Choose(kCmdCube);
  Choose(kCmdCopy);
  const ClipboardPicture& p = LastClipboardPicture();
  ASSERT_TRUE(p.HasBitmap());
  EXPECT_EQ(p.width, GetClientRect(ShellWindows().sceneArea).right);
  int black = 0;
  for (bool white : p.bitmap) black += !white;
  EXPECT_GT(black, 20) << "the grey cube is black, the white background white";
  // The upper limit catches an inverted picture, in which the large white background would come
  // out black.
  EXPECT_LT(black, static_cast<int>(p.bitmap.size()) / 2);
  EXPECT_EQ(Status(), "Clipboard Set");
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(ProgramTest, MergeTwoCubesThroughTheMenuAndFixTheResult) {
  Choose(kCmdCube);
  Choose(kCmdCube);
  Transform t;
  // New cubes are made in the same place, so one is shifted on all three axes. The union then has
  // more faces than the 6 of a single cube.
  Translation(t, 1000, 1000, 1000);
  SetRecordTransform(ObjectRecordA(LastItemId()), t);
  Choose(kCmdFront);
  Choose(kCmdSelectAll);
  ASSERT_FALSE(IsGrayed(ProgramMenu(), kCmdEnterMerge)) << "two objects selected";
  Choose(kCmdEnterMerge);
  EXPECT_TRUE(MergeMenu().mode);
  Choose(kCmdExecuteMerge);
  EXPECT_FALSE(MergeMenu().mode);
  EXPECT_EQ(ListCount(kSceneListId), 1) << "the union replaces both cubes";
  int result = ListId(kSceneListId, 0, 0);
  EXPECT_GT(ListCount(ObjectList(result)), 6);
  Choose(kCmdFixHiddenSurfaces);
  // The list is looked up again through the scene, since the command may give the object a
  // different one from that read before it.
  EXPECT_EQ(KindOf(ObjectList(ListId(kSceneListId, 0, 0))), kFixedPolygonList);
  EXPECT_GT(PaintedPixels(), 20) << "the fixed union is drawn by its tree";
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(ProgramTest, IncludeThreeDTextBuildsSelectedLetters) {
  std::string dir = ::testing::TempDir() + "volmar-program-font";
  std::filesystem::create_directories(dir);
  // The font is written in a store of its own; the program's scene is made anew after it.
  ShutdownApplication();
  ASSERT_EQ(WriteFontDirectory(dir), 0);
  DestroyStore();
  SetUp();
  // The text command finds the character files through the current folder. That folder belongs to
  // the whole process, so it is put back before the checks.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  QueueDialogScript("STR3DDLG", {TypeAction(kTextString, "Hi"), ClickAction(kTextOk)});
  Choose(kCmdIncludeText);
  std::filesystem::current_path(before);
  EXPECT_EQ(ListCount(kSceneListId), 2) << "one object per letter";
  EXPECT_GT(PaintedPixels(), 20);
}

// A desktop starts the program with the file's full path, which may be long and hold blanks,
// from whatever folder it likes.
TEST_F(ProgramTest, OpensTheSceneNamedByItsFullPathFromAnyFolder) {
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "volmar scenes" /
                                 std::string(120, 'd') / "saved by the desktop";
  std::filesystem::create_directories(folder);
  std::string scene = (folder / "two cubes.sol").string();
  Choose(kCmdCube);
  Choose(kCmdCube);
  // The scene has to be written while the first program still holds it; the shutdown on the next
  // line ends that program.
  ASSERT_EQ(WriteFileSafely(scene, WriteSolidFile), 1);
  ShutdownApplication();
  std::filesystem::path before = std::filesystem::current_path();
  // The current folder is deliberately not the scene's own, so a start that kept only the file
  // name would not find it.
  std::filesystem::current_path(::testing::TempDir());
  StartupOptions o;
  o.frameRect = Rect{0, 0, 800, 560};
  o.showAboutBox = false;
  o.commandLine = scene;
  o.fileName = scene;
  // The result is kept and not asserted at once, so that the current folder is restored even when
  // the start fails.
  bool started = InitApplication(o);
  std::filesystem::current_path(before);
  ASSERT_TRUE(started);
  Run();
  EXPECT_EQ(ListCount(kSceneListId), 2);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  std::filesystem::remove_all(std::filesystem::path(::testing::TempDir()) / "volmar scenes");
}

// A mesh named on the command line (as the desktop hands over a file) is imported, as
// volmar-render and File > Import Mesh... do, instead of being taken for a foreign scene.
TEST_F(ProgramTest, ImportsTheMeshNamedOnTheCommandLine) {
  const std::string path = ::testing::TempDir() + "volmar-program-start.OBJ";
  // A tetrahedron: one corner at the origin, one 3000 along each axis, and four triangles with
  // corners numbered from 1. The stream is a temporary, so the file is flushed and closed by the
  // end of this statement, before the program reads it.
  std::ofstream(path) << "v 0 0 0\nv 3000 0 0\nv 0 3000 0\nv 0 0 3000\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
  ShutdownApplication();
  StartupOptions o;
  o.frameRect = Rect{0, 0, 800, 560};
  o.showAboutBox = false;
  o.commandLine = o.fileName = path;
  ASSERT_TRUE(InitApplication(o));
  Run();
  std::filesystem::remove(path);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  // Four triangles name 12 corners between them, but the import keeps the 4 shared points and does
  // not store a copy for each face.
  EXPECT_EQ(PointCount(), 4u);
  // The text after << is evaluated only when the check fails, so element 0 is read only if a box
  // was shown.
  EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownMessageBoxes()[0].text;
  EXPECT_NE(Status().find("volmar-program-start.OBJ read"), std::string::npos) << Status();
}

TEST_F(ProgramTest, ImportMeshThroughTheOpenDialog) {
  const std::string path = ::testing::TempDir() + "volmar-program-tetra.obj";
  std::ofstream(path) << "v 0 0 0\nv 3000 0 0\nv 0 3000 0\nv 0 0 3000\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, path), ClickAction(kFileDialogOk)});
  Choose(kCmdImportMesh);
  std::filesystem::remove(path);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_EQ(PointCount(), 4u);
  EXPECT_TRUE(Shell().sceneModified);
  EXPECT_GT(PaintedPixels(), 20);
  EXPECT_NE(Status().find("volmar-program-tetra.obj read"), std::string::npos) << Status();
}

// The text dialog offers the installed fonts beside the folder's character files; a family
// chosen there brings its letters (kept in the cache folder once made) to the text.
TEST_F(ProgramTest, IncludeThreeDTextInAnInstalledFont) {
  const std::string cache = ::testing::TempDir() + "volmar-program-cache";
  std::filesystem::remove_all(cache);
  // Must come before the folder is asked for, so that the letters are written to the test's cache
  // and not to the user's own.
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  InstallQtOutlineFonts();
  const std::string folder = OutlineFontFolder("DejaVu Sans");
  ASSERT_EQ(folder, cache + "/volmar/fonts/DejaVu Sans");
  std::filesystem::create_directories(folder);
  // Writing the font needs the store, so the running program is closed first. The store is then
  // destroyed, so that SetUp begins without the font's records.
  ShutdownApplication();
  ASSERT_EQ(WriteOutlineFont(folder, "DejaVu Sans"), 0);
  DestroyStore();
  SetUp();
  QueueDialogScript("STR3DDLG", {SelectAction(kTextFontFamily, "DejaVu Sans"), TypeAction(kTextString, "Bg"),
                                 ClickAction(kTextOk)});
  Choose(kCmdIncludeText);
  unsetenv("XDG_CACHE_HOME");
  EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownMessageBoxes()[0].text;
  EXPECT_EQ(TextSettingsState().fontFolder, folder);
  EXPECT_EQ(ListCount(kSceneListId), 2) << "one object per letter";
  EXPECT_GT(PointCount(), 200u) << "outline letters, not blocks";
  EXPECT_GT(PaintedPixels(), 20);
  // The text settings outlast the dialog, and their font folder is deleted on the next line, so
  // they are reset before another test can use them.
  ResetTextSettings();
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace volmar
