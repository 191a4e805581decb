// The preferences: reading the profile at start-up, and the Preferences dialog's choices,
// what its Ok writes and what its Cancel keeps.
#include "shell/preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "colour/colour_box.h"
#include "kernel/view_ids.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "render/camera.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell/preferences_dialog.h"
#include "shell/windows.h"
#include "shell_fixture.h"

namespace volmar {


namespace {

namespace fs = std::filesystem;

// The bar resolution the colour box was given since the test cleared it (0), if any.
std::vector<int> BarResolutions() {
  // A vector lets one comparison tell both whether a resolution was set and which: empty means
  // untouched, while Low gives {1} and High gives {4} in the tests below.
  const int r = ColourBox().barResolution;
  return r == 0 ? std::vector<int>{} : std::vector<int>{r};
}

class PreferencesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's profile. A
    // directory left by an earlier process with the same id is deleted first, so no old profile is
    // read.
    dir = fs::temp_directory_path() / ("volmar-preferences-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the path is set; the file itself does not exist yet, so a test starts without a profile
    // unless it writes one.
    SetProfilePath((dir / "volmar.ini").string());
    ResetDialogs();
    ResetViewState();
    ResetLayout();
    Prefs() = Preferences{};
    ViewWindowPlacement() = ViewWindowMode{};
    ColourBox().barResolution = 0;
  }
  void TearDown() override {
    ResetColourBox();
    ResetDialogs();
    // The profile path is let go before the directory is deleted, so that nothing later is pointed
    // into a removed directory.
    SetProfilePath("");
    fs::remove_all(dir);
    ShellTest::TearDown();
  }

  // Back to a program that has not read its preferences, with an empty profile.
  void Restart() {
    // Removing a file that is not there is no error, so this also works before anything was
    // written. Unlike SetUp, Restart leaves the dialog scripts and the record of shown dialogs as
    // they are.
    fs::remove(dir / "volmar.ini");
    ResetViewState();
    ResetLayout();
    Prefs() = Preferences{};
    ViewWindowPlacement() = ViewWindowMode{};
    ColourBox().barResolution = 0;
  }

  // The default "(none)" tells a key that was never written from one that was written, which the
  // tests of what Ok saves depend on.
  static std::string Key(const char* key) { return GetProfileString("Volmar", key, "(none)"); }

  fs::path dir;
};

TEST_F(PreferencesTest, AnEmptyProfileGivesTheDefaultsAndRegistersSolidFiles) {
  // Every setting is first moved away from its default, so the checks prove that ApplyPreferences
  // puts the defaults back and does not merely leave them alone.
  Prefs() = {kModelRgb, kResolutionHigh};
  DispatchCommand(0, kCmdTop);
  DispatchCommand(0, kCmdFourView);
  ViewWindowPlacement().resizeViewMode = true;
  ApplyPreferences();
  EXPECT_EQ(Prefs().colorModel, kModelHls);
  EXPECT_EQ(Prefs().resolutionChoice, kResolutionLow);
  EXPECT_EQ(BarResolutions(), std::vector<int>{1});
  EXPECT_EQ(Views().currentView, kViewCamera);
  EXPECT_TRUE(Layout().oneView);
  EXPECT_FALSE(ViewWindowPlacement().resizeViewMode);  // the full-size view window
  EXPECT_EQ(GetProfileString("extensions", "sol", ""), "brem.exe ^.sol");
}

// A start reads the profile once and, once the association is there, writes nothing.
TEST_F(PreferencesTest, AStartReadsTheProfileOnceAndWritesOnlyWhatIsMissing) {
  // ProfileReads is a running count, so only the difference across the call is meaningful.
  int reads = ProfileReads();
  ApplyPreferences();
  EXPECT_EQ(ProfileReads() - reads, 1);
  // The first start has already written the association, so the second finds nothing missing. An
  // unchanged inode number shows that the file was not replaced by a new one in between.
  struct stat first, second;
  ASSERT_EQ(stat(ProfilePath().c_str(), &first), 0);
  ApplyPreferences();
  ASSERT_EQ(stat(ProfilePath().c_str(), &second), 0);
  EXPECT_EQ(second.st_ino, first.st_ino);
}

TEST_F(PreferencesTest, AnExistingAssociationIsLeftAlone) {
  // The association names a different program beforehand; a start that wrote without looking would
  // overwrite it.
  ASSERT_TRUE(WriteProfileString("extensions", "sol", "other.exe ^.sol"));
  ApplyPreferences();
  EXPECT_EQ(GetProfileString("extensions", "sol", ""), "other.exe ^.sol");
}

TEST_F(PreferencesTest, ProfileValuesAreApplied) {
  struct Case {
    const char* key;
    const char* value;
    // The checks are lambdas without captures, which is what lets them convert to plain function
    // pointers; they can therefore look only at global state.
    void (*check)();
  };
  const Case cases[] = {
      {"View", "Front,Four View",
       [] {
         EXPECT_EQ(Views().currentView, kViewFront);
         EXPECT_FALSE(Layout().oneView);
       }},
      {"View", "Top",
       [] {
         EXPECT_EQ(Views().currentView, kViewTop);
         EXPECT_TRUE(Layout().oneView);
       }},
      {"View Size", "On,10,20,0,100", [] { EXPECT_FALSE(ViewWindowPlacement().resizeViewMode); }},
      {"View Size", "On,10,20,300,200",
       [] {
         EXPECT_TRUE(ViewWindowPlacement().resizeViewMode);
         // The profile holds left, top, width and height, while Rect holds edges: 10 + 300 = 310
         // and 20 + 200 = 220.
         EXPECT_EQ(ViewWindowPlacement().placement, (Rect{10, 20, 310, 220}));
       }},
      // Values at the ends of 32 bits are kept on the screen.
      {"View Size", "On,2147483647,2147483647,2147483647,2147483647",
       [] {
         EXPECT_TRUE(ViewWindowPlacement().resizeViewMode);
         // An oversized width and height are cut to the screen, which leaves 0,0 as the only
         // position that fits. Adding such values in 32 bits before limiting them would overflow.
         EXPECT_EQ(ViewWindowPlacement().placement, (Rect{0, 0, Screen().screenWidth, Screen().screenHeight}));
       }},
      {"View Size", "On,-2147483648,-2147483648,300,200",
       [] { EXPECT_EQ(ViewWindowPlacement().placement, (Rect{0, 0, 300, 200})); }},
      {"View Size", "On,2147483647,600,300,200",
       [] {
         const Rect& p = ViewWindowPlacement().placement;
         // Here the size fits, so it is kept and only the position moves: the left edge is pulled
         // back to the screen width less 300, and the top from 600 to the screen height less 200.
         EXPECT_EQ(p, (Rect{Screen().screenWidth - 300, Screen().screenHeight - 200, Screen().screenWidth, Screen().screenHeight}));
       }},
      {"Color Model/Resolution", "RGB,High",
       [] {
         EXPECT_EQ(Prefs().colorModel, kModelRgb);
         EXPECT_EQ(Prefs().resolutionChoice, kResolutionHigh);
         EXPECT_EQ(BarResolutions(), std::vector<int>{4});
       }},
      {"Color Model/Resolution", "HSV",
       [] {
         EXPECT_EQ(Prefs().colorModel, kModelHsv);
         // With the second word missing the resolution falls back to Low, while the model that was
         // given still counts.
         EXPECT_EQ(Prefs().resolutionChoice, kResolutionLow);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    // Each case needs a fresh start: the first leaves the four-view layout on, and the second,
    // which names only "Top", expects one view.
    Restart();
    ASSERT_TRUE(WriteProfileString("Volmar", c.key, c.value));
    ApplyPreferences();
    c.check();
  }
}

TEST_F(PreferencesTest, OpeningShowsTheCurrentChoices) {
  // Neither choice is the default, so the marked buttons must come from the current preferences.
  Prefs() = {kModelRgb, kResolutionMedium};
  QueueDialogScript("PREFDLG", {ClickAction(kPrefCancel)});
  EXPECT_FALSE(RunPreferencesDialog());
  const ShownDialog& d = ShownDialogs().back();
  // The save box is in the list although it matches neither choice, so it has to open unticked.
  for (int id : {kPrefHls, kPrefHsv, kPrefRgb, kPrefLow, kPrefMedium, kPrefHigh, kPrefSaveView})
    EXPECT_EQ(d.Control(id)->checked, id == kPrefRgb || id == kPrefMedium) << id;
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(PreferencesTest, OkWithNoBoxTickedChangesTheModelForThisRunOnly) {
  QueueDialogScript("PREFDLG", {ClickAction(kPrefHsv), ClickAction(kPrefHigh), ClickAction(kPrefOk)});
  EXPECT_FALSE(RunPreferencesDialog());
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  EXPECT_EQ(Prefs().colorModel, kModelHsv);
  EXPECT_EQ(Prefs().resolutionChoice, kResolutionHigh);
  EXPECT_EQ(BarResolutions(), std::vector<int>{4});
  // None of the three save boxes was ticked, so Ok applies the choices to the running program and
  // leaves their keys unwritten.
  for (const char* key : {"Color Model/Resolution", "View", "View Size"}) EXPECT_EQ(Key(key), "(none)") << key;
}

TEST_F(PreferencesTest, CancelKeepsTheResolutionChoiceButNotTheModel) {
  // One script is queued for each showing. The second only cancels, so that the state the dialog
  // opened with can be read afterwards.
  QueueDialogScript("PREFDLG", {ClickAction(kPrefMedium), ClickAction(kPrefRgb), ClickAction(kPrefCancel)});
  QueueDialogScript("PREFDLG", {ClickAction(kPrefCancel)});
  RunPreferencesDialog();
  // The resolution is stored as soon as its button is clicked, so Cancel does not undo it; the
  // model waits for Ok and stays at HLS.
  EXPECT_EQ(Prefs().resolutionChoice, kResolutionMedium);
  EXPECT_EQ(Prefs().colorModel, kModelHls);
  EXPECT_TRUE(BarResolutions().empty());  // the colour box changes only at Ok
  RunPreferencesDialog();
  const ShownDialog& again = ShownDialogs().back();
  EXPECT_TRUE(again.Control(kPrefMedium)->checked);
  EXPECT_FALSE(again.Control(kPrefLow)->checked);
  EXPECT_TRUE(again.Control(kPrefHls)->checked);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(PreferencesTest, TickedGroupsAreWrittenAndReadBack) {
  DispatchCommand(0, kCmdFront);
  DispatchCommand(0, kCmdFourView);
  ViewWindowPlacement() = {true, Rect{10, 20, 310, 220}};
  QueueDialogScript("PREFDLG", {ClickAction(kPrefHsv), ClickAction(kPrefMedium), ClickAction(kPrefSaveView),
                                ClickAction(kPrefSaveWindow), ClickAction(kPrefSaveColour), ClickAction(kPrefOk)});
  RunPreferencesDialog();
  EXPECT_EQ(Key("Color Model/Resolution"), "HSV,Medium");
  EXPECT_EQ(Key("View"), "Front,Four View");
  // The edges are turned back into a size on writing: 310 - 10 = 300 and 220 - 20 = 200.
  EXPECT_EQ(Key("View Size"), "On,10,20,300,200");

  // Restart deletes the profile, so a copy is set aside first and moved back afterwards. The
  // values checked below can then only have come from the file.
  std::string profile = ProfilePath();
  fs::copy_file(profile, dir / "kept.ini");
  Restart();
  fs::rename(dir / "kept.ini", profile);
  ApplyPreferences();
  EXPECT_EQ(Prefs().colorModel, kModelHsv);
  EXPECT_EQ(Prefs().resolutionChoice, kResolutionMedium);
  EXPECT_EQ(Views().currentView, kViewFront);
  EXPECT_FALSE(Layout().oneView);
  EXPECT_TRUE(ViewWindowPlacement().resizeViewMode);
  EXPECT_EQ(ViewWindowPlacement().placement, (Rect{10, 20, 310, 220}));
}

TEST_F(PreferencesTest, OnlyTheTickedGroupIsWritten) {
  struct Case {
    // The first two are commands to dispatch and the third is the save box to tick; key and
    // expected give the one entry that may then appear in the profile.
    int view, layout, box;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {kCmdTop, kCmdOneView, kPrefSaveView, "View", "Top,One View"},
      {kCmdBack, kCmdOneView, kPrefSaveView, "View", "Camera,One View"},  // only three views are kept
      {kCmdCamera, kCmdFourView, kPrefSaveView, "View", "Camera,Four View"},
      {kCmdCamera, kCmdOneView, kPrefSaveWindow, "View Size", "Off,0,0,0,0"},
      {kCmdCamera, kCmdOneView, kPrefSaveColour, "Color Model/Resolution", "HLS,Low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Without the restart, keys written by the case before would still be in the profile and break
    // the "(none)" checks.
    Restart();
    DispatchCommand(0, c.view);
    DispatchCommand(0, c.layout);
    QueueDialogScript("PREFDLG", {ClickAction(c.box), ClickAction(kPrefOk)});
    RunPreferencesDialog();
    // All three keys are read each time, so a group written without its tick shows up. Making a
    // std::string of the key compares the text instead of the pointers.
    for (const char* key : {"Color Model/Resolution", "View", "View Size"})
      EXPECT_EQ(Key(key), key == std::string(c.key) ? c.expected : "(none)") << key;
  }
}

TEST_F(PreferencesTest, ABoxTickedTwiceIsNotSaved) {
  // The second click takes the tick off again, so Ok finds the box empty and writes nothing for
  // the view.
  QueueDialogScript("PREFDLG", {ClickAction(kPrefSaveView), ClickAction(kPrefSaveView), ClickAction(kPrefOk)});
  RunPreferencesDialog();
  EXPECT_FALSE(ShownDialogs().back().Control(kPrefSaveView)->checked);
  EXPECT_EQ(Key("View"), "(none)");
}

TEST_F(PreferencesTest, OnlyResetAsksForThePreferencesAgain) {
  QueueDialogScript("PREFDLG", {ClickAction(kPrefRgb), ClickAction(kPrefReset)});
  // True is the answer only for Reset; Ok and Cancel both give false. The RGB click before it is
  // dropped, as it would be at Cancel.
  EXPECT_TRUE(RunPreferencesDialog());
  EXPECT_EQ(Prefs().colorModel, kModelHls);  // the model is taken only at Ok
  EXPECT_TRUE(BarResolutions().empty());
  QueueDialogScript("PREFDLG", {ClickAction(kPrefOk)});
  EXPECT_FALSE(RunPreferencesDialog());
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

}  // namespace
}  // namespace volmar
