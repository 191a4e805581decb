// The open and save dialogs, answered by the dialog script in a temporary folder of real
// files, and the File menu's Include, Save As, Revert and save question on top of them.
#include "files/file_dialogs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dialog_fixture.h"
#include "files/file_messages.h"
#include "store/primitives.h"

namespace volmar {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::string>;

// The control lookup is dereferenced without a check, so d must be a dialog that has a
// kFileDialogList control.
Entries ListShown(const ShownDialog& d) { return d.Control(kFileDialogList)->entries; }

// ---- Names ------------------------------------------------------------------------------

TEST(FileDialogNames, AddDefaultExtension) {
  // directoryMode decides what a bare name means: "SHIP" becomes "SHIP\*.SOL" when true and
  // "SHIP.SOL" when false. "..", "C:" and a trailing backslash get the pattern appended in either
  // mode, and a name that already holds a wildcard comes back unchanged.
  struct Case {
    const char* name;
    bool directoryMode;
    const char* completed;
  } cases[] = {
      {"..", true, "..\\*.SOL"},       {"..", false, "..\\*.SOL"},       {"C:", false, "C:*.SOL"},
      {"SCENES\\", true, "SCENES\\*.SOL"}, {"SHIP", true, "SHIP\\*.SOL"}, {"SHIP", false, "SHIP.SOL"},
      {"SHIP.DAT", false, "SHIP.DAT"}, {"*.TXT", true, "*.TXT"},         {"*.TXT", false, "*.TXT"},
      {"V1.2/ship", false, "V1.2/ship.SOL"}, {"SHIP.DAT", true, "SHIP.DAT\\*.SOL"},
  };
  // Only a dot in the last part counts as an extension, so "V1.2/ship" still gains ".SOL". In
  // directory mode even "SHIP.DAT" is taken as a folder and gets the pattern after a backslash.
  for (const Case& c : cases)
    EXPECT_EQ(AddDefaultExtension(c.name, "*.SOL", c.directoryMode), c.completed) << c.name << " " << c.directoryMode;
}

TEST(FileDialogNames, PatternsMatchWithoutCase) {
  // The pattern has to cover the whole name: "*.SOL" rejects both "SHIP.SOLX" and "a.sol.bak". "?"
  // stands for exactly one character, so "a?" does not match "abc", while "*.*" also accepts
  // "README", which has no dot.
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"SHIP.SOL", "*.SOL", true}, {"ship.sol", "*.SOL", true},   {"SHIP.SOLX", "*.SOL", false},
      {"notes.txt", "*.TXT", true}, {"README", "*.*", true},      {"ab.c", "?B.*", true},
      {"abc", "a?", false},         {"a.sol.bak", "*.SOL", false}, {"x.sol", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FileDialogNames, ValidNames) {
  EXPECT_TRUE(IsValidFileName("SHIP.SOL"));
  EXPECT_TRUE(IsValidFileName("C:\\SCENES\\SHIP.SOL"));
  EXPECT_FALSE(IsValidFileName(""));
  // The hex escape ends at the dot, since a dot is no hex digit, so the name holds a single
  // control character followed by ".SOL".
  EXPECT_FALSE(IsValidFileName("bad\x01.SOL"));
  // A wildcard makes the text a pattern rather than a name, and the two cases below fail because
  // they end in a folder and not in a file.
  EXPECT_FALSE(IsValidFileName("*.SOL"));
  EXPECT_FALSE(IsValidFileName("SCENES\\"));
  EXPECT_FALSE(IsValidFileName("SCENES\\.."));
  // This name is 260 characters long, 256 plus the four of ".SOL". The test pins that this length
  // is refused, not where the limit lies.
  EXPECT_FALSE(IsValidFileName(std::string(256, 'a') + ".SOL"));
}

// ---- The open dialog ----------------------------------------------------------------------

class OpenDialogTest : public DialogFileTest {
 protected:
  // The names mix upper and lower case so that sorting and lookup without regard to case show up
  // in the results. Tests that count or compare list entries depend on exactly this set of files
  // and folders.
  void SetUp() override {
    DialogFileTest::SetUp();
    Put("SHIP.SOL");
    Put("cube.sol");
    Put("notes.txt");
    Put("README.TXT");
    // This name matches "*.SOL" when case is ignored, yet the expected lists leave it out, so it
    // checks that dot files are not shown.
    Put(".hidden.sol");
    Folder("scenes");
    Folder("Archive");
  }
  // The script is queued first because ShowOpenDialog returns only when the dialog has ended, so
  // nothing could be fed to it afterwards. Results such as path and name come back in r.
  int Open(std::vector<DialogAction> actions, OpenDialogRequest& r) {
    QueueDialogScript("DLGFNOPEN", std::move(actions));
    return ShowOpenDialog(0, r);
  }
  // Starts from a fresh request each time, so a path left by an earlier run cannot satisfy a later
  // check. Options set on the request beforehand are lost; a test that needs them calls the
  // overload above.
  int Open(std::vector<DialogAction> actions) {
    request = OpenDialogRequest{};
    request.title = "Include &Both...";
    return Open(std::move(actions), request);
  }
  // Stays filled after Open returns, so that tests can read the chosen path and name from it.
  OpenDialogRequest request;
};

TEST_F(OpenDialogTest, ListsMatchingFilesThenFoldersInTheCurrentFolder) {
  EXPECT_EQ(Open({ClickAction(kFileDialogCancel)}), kFileDialogCancelled);
  const ShownDialog& d = Last();
  EXPECT_EQ(d.number, kOpenDialogNumber);
  EXPECT_EQ(d.Text(kFileDialogTitle), "Include &Both...");
  EXPECT_EQ(d.Text(kFileDialogName), "*.SOL");
  EXPECT_EQ(d.Text(kFileDialogFolder), dir_.string());
  // Files come first, sorted without case: "cube.sol" precedes "SHIP.SOL", although plain byte
  // order would put the capital S first. Then come the parent entry and the folders in brackets.
  EXPECT_EQ(ListShown(d), (Entries{"cube.sol", "SHIP.SOL", "[..]", "[Archive]", "[scenes]"}));
  EXPECT_TRUE(d.Control(kFileDialogOk)->enabled);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(OpenDialogTest, TypingAPatternListsItInsteadOfOpening) {
  // Open on a text with a wildcard only lists again and leaves the dialog up, which is why the
  // script needs the Cancel to end it.
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "*.TXT"), ClickAction(kFileDialogOk), ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  // The pattern filters files only; the folders are the same as under "*.SOL".
  EXPECT_EQ(ListShown(Last()), (Entries{"notes.txt", "README.TXT", "[..]", "[Archive]", "[scenes]"}));
  EXPECT_EQ(Last().Text(kFileDialogName), "*.TXT");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(OpenDialogTest, TypedNamesOpenWithoutRegardToCase) {
  // The typed text is completed and then looked up on disk, and the result has the spelling found
  // there: "CUBE" becomes "CUBE.SOL" and opens "cube.sol". The last case goes into a folder and
  // back out, and the resulting path keeps no trace of the detour.
  struct Case {
    const char* typed;
    const char* opened;
  } cases[] = {{"SHIP", "SHIP.SOL"}, {"ship", "SHIP.SOL"}, {"CUBE", "cube.sol"}, {"notes.TXT", "notes.txt"},
               {"SCENES\\..\\Ship", "SHIP.SOL"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Open({TypeAction(kFileDialogName, c.typed), ClickAction(kFileDialogOk)}), kFileDialogOpened) << c.typed;
    EXPECT_EQ(request.path, Path(c.opened)) << c.typed;
    EXPECT_EQ(request.name, c.opened);
  }
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(OpenDialogTest, TheChosenFileCanStayOpen) {
  Put("SHIP.SOL", "contents");
  request.title = "Include";
  FileStream f;
  // The script has no click on Open. When it runs out with the dialog still up, Open is pressed,
  // and then Cancel if that did not end the dialog. Several tests below rely on this.
  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, "SHIP")});
  ASSERT_EQ(ShowOpenDialog(0, request, &f), kFileDialogOpened);
  ASSERT_TRUE(f.IsOpen());
  // Eight bytes is the length of "contents", which shows that the stream is on the chosen file.
  EXPECT_EQ(f.Size(), 8u);
}

TEST_F(OpenDialogTest, AMissingFileIsToldAndTheDialogStays) {
  // Answers must be queued before the dialog runs, as the message box comes up while Open is still
  // executing. The text is the one the box is expected to show, and ScriptWentAsPlanned reports on
  // it at the end.
  QueueAnswer(kAnswerOk, msg::kFileDoesNotExist);
  // "SHIP.DAT" already has an extension, so ".SOL" is not added and the existing SHIP.SOL is not
  // found in its place.
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "SHIP.DAT"), ClickAction(kFileDialogOk),
                  ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, msg::kFileError);
  EXPECT_EQ(ShownMessageBoxes()[0].flags & kMbIconMask, kMbIconError);
  EXPECT_TRUE(ScriptWentAsPlanned());
}

TEST_F(OpenDialogTest, ABadNameIsToldAndAnUnlistablePatternBeeps) {
  // The message shows the name after completion: "bad\x01" was typed and ".SOL" was added before
  // the name was judged. The pattern in a missing folder leads to a beep instead of a second box,
  // hence one box and one beep below.
  QueueAnswer(kAnswerOk, "bad\x01.SOL is not a valid filename.");
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "bad\x01"), ClickAction(kFileDialogOk),
                  TypeAction(kFileDialogName, "nowhere/*.SOL"), ClickAction(kFileDialogOk),
                  ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, msg::kProduct);
  EXPECT_EQ(ShownMessageBoxes()[0].flags & kMbIconMask, kMbIconExclamation);
  EXPECT_EQ(MessageBoxScript().beeps, 1);
  // Five entries are the two .SOL files, the parent and the two folders.
  EXPECT_EQ(ListShown(Last()).size(), 5u);  // the list as it was
}

TEST_F(OpenDialogTest, AnEmptyEditGreysOpen) {
  // Open is pressed when the script runs out, but it is grey, so Cancel follows. That ends as
  // CancelButton, whereas a Cancel clicked by the script itself ends as Script.
  Open({TypeAction(kFileDialogName, "")});
  EXPECT_FALSE(Last().Control(kFileDialogOk)->enabled);
  EXPECT_EQ(Last().ending, DialogEnding::CancelButton);  // the grey button could not be pressed
}

TEST_F(OpenDialogTest, FoldersAreEnteredByNameClickOrDoubleClick) {
  Put("scenes/SUB.SOL");
  Put("Archive/OLD.SOL");
  // A typed folder name lists it; the folder stays current afterwards.
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "SCENES"), ClickAction(kFileDialogOk),
                  ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  EXPECT_EQ(ListShown(Last()), (Entries{"SUB.SOL", "[..]"}));
  EXPECT_EQ(Last().Text(kFileDialogFolder), Path("scenes"));
  // Entering a folder changes the current folder of the process, and it outlasts the dialog. The
  // next Open in this test therefore starts in scenes.
  EXPECT_EQ(fs::current_path(), dir_ / "scenes");

  // A click on a folder puts it with the pattern in the edit, a double click enters it, and
  // Open on "Archive/*.SOL" lists Archive (the script then runs out: Open lists again, Cancel).
  EXPECT_EQ(Open({SelectAction(kFileDialogList, "[..]"), DoubleClickAction(kFileDialogList, "[..]"),
                  SelectAction(kFileDialogList, "[Archive]"), ClickAction(kFileDialogOk)}),
            kFileDialogCancelled);
  // No problems means that each action found its target. "[Archive]" is listed only in the parent,
  // so selecting it also proves that the double click on "[..]" had already taken effect.
  EXPECT_TRUE(Last().problems.empty());
  EXPECT_EQ(ListShown(Last()), (Entries{"OLD.SOL", "[..]"}));
  // Once the folder has been entered, its name is dropped from the edit and only the pattern
  // remains.
  EXPECT_EQ(Last().Text(kFileDialogName), "*.SOL");

  // A double click on a file opens it.
  EXPECT_EQ(Open({DoubleClickAction(kFileDialogList, "OLD.SOL")}), kFileDialogOpened);
  // The path is complete even though only a bare name was picked, because Archive is still the
  // current folder from the run before.
  EXPECT_EQ(request.path, Path("Archive/OLD.SOL"));
}

TEST_F(OpenDialogTest, AClickOnAFileTakesItsName) {
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "*.TXT"), ClickAction(kFileDialogOk),
                  SelectAction(kFileDialogList, "README.TXT"), ClickAction(kFileDialogOk)}),
            kFileDialogOpened);
  EXPECT_EQ(request.name, "README.TXT");
  // The pattern typed last goes with a folder that is clicked afterwards.
  EXPECT_EQ(Open({TypeAction(kFileDialogName, "*.TXT"), ClickAction(kFileDialogOk),
                  SelectAction(kFileDialogList, "[scenes]"), ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  // The script never presses Open after the click, so the edit still shows folder and pattern
  // joined by a forward slash.
  EXPECT_EQ(Last().Text(kFileDialogName), "scenes/*.TXT");
}

TEST_F(OpenDialogTest, ChoosingTheFontDirectory) {
  request = OpenDialogRequest{};
  // Passed through the two-argument Open, since the other one would reset the request and lose
  // this flag.
  request.fontDirectory = true;
  EXPECT_EQ(Open({DoubleClickAction(kFileDialogList, "[scenes]"), ClickAction(kFileDialogCancel)}, request),
            kFileDialogCancelled);
  EXPECT_EQ(Last().Text(kFileDialogTitle), "Select 3-D Font Directory");
  // The Cancel button carries this label and leaves the dialog with the folder chosen, so
  // kFileDialogCancelled is the normal result here and the answer is read from the current folder.
  EXPECT_EQ(Last().Text(kFileDialogCancel), "Directory");
  EXPECT_EQ(fs::current_path(), dir_ / "scenes");  // the font directory is the current one
}

TEST_F(OpenDialogTest, UnreadableFoldersAreRefused) {
  std::vector<FolderEntry> entries;
  // A folder that does not exist and a path that names a file both return false.
  EXPECT_FALSE(ListFolder("nowhere", "*.SOL", entries));
  EXPECT_FALSE(ListFolder("SHIP.SOL", "*.SOL", entries));
  ASSERT_TRUE(ListFolder("SCENES", "*.SOL", entries));  // found without case
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "[..]");
  // The root has no parent to show.
  ASSERT_TRUE(ListFolder("/", "*.NONE", entries));
  // entries still held "[..]" from the call before, so this loop would also fail if ListFolder
  // added to the vector instead of replacing its contents.
  for (const FolderEntry& e : entries) EXPECT_NE(e.text, "[..]");
}

TEST_F(OpenDialogTest, TheDialogEndsWhenTheCurrentFolderCannotBeListed) {
  fs::path gone = dir_ / "gone";
  Folder("gone");
  fs::current_path(gone);
  // The process has to be inside the folder before it is removed; that leaves a current folder
  // that no longer exists. The dialog then ends during its start, before any script action could
  // run.
  fs::remove(gone);
  EXPECT_EQ(Open({}), kFileDialogCancelled);
  EXPECT_EQ(Last().ending, DialogEnding::Init);
  // Goes back to a folder that exists, because relative paths cannot be resolved from a removed
  // one.
  fs::current_path(dir_);
}

// ---- The save dialog -----------------------------------------------------------------------

class SaveDialogTest : public DialogFileTest {
 protected:
  // Unlike Open, this keeps the request between calls. Path, pattern and stream set by a test stay
  // in force, and so do the results of an earlier Save.
  int Save(std::vector<DialogAction> actions) {
    QueueDialogScript("DLGFNSAVEAS", std::move(actions));
    return ShowSaveDialog(0, request);
  }
  void SetUp() override {
    DialogFileTest::SetUp();
    request.title = msg::kSaveSolidTitle;
  }
  SaveDialogRequest request;
};

TEST_F(SaveDialogTest, StartsWithTheLastFileRelativeToTheCurrentFolder) {
  // A path below the current folder is shown relative to it, and one elsewhere in full. An empty
  // path gives an empty edit and so a grey Save button.
  struct Case {
    std::string path;
    std::string shown;
    bool saveEnabled;
  } cases[] = {{"", "", false},
               {Path("SHIP.SOL"), "SHIP.SOL", true},
               {Path("scenes/A.SOL"), "scenes/A.SOL", true},
               {"/elsewhere/B.SOL", "/elsewhere/B.SOL", true}};
  for (const Case& c : cases) {
    request.path = c.path;
    EXPECT_EQ(Save({ClickAction(kFileDialogCancel)}), kFileDialogCancelled);
    EXPECT_EQ(Last().Text(kFileDialogName), c.shown);
    EXPECT_EQ(Last().Control(kFileDialogOk)->enabled, c.saveEnabled) << c.path;
    EXPECT_EQ(Last().Text(kFileDialogTitle), msg::kSaveSolidTitle);
    EXPECT_EQ(Last().Text(kFileDialogFolder), dir_.string());
    // The TIFF controls exist in each save dialog but stay hidden unless the request asks for
    // them.
    EXPECT_FALSE(Last().Control(kFileDialogBlurTones)->visible);
    EXPECT_FALSE(Last().Control(kFileDialogSharpenLabel)->visible);
  }
}

TEST_F(SaveDialogTest, ANewNameKeepsTheUsersSpellingAndCreatesNothing) {
  // Without a click in the script, Save is pressed once it runs out. "MyShip" gets ".SOL" and
  // keeps its case because no file on disk supplies another spelling.
  EXPECT_EQ(Save({TypeAction(kFileDialogName, "MyShip")}), kFileDialogCreated);
  EXPECT_EQ(request.path, Path("MyShip.SOL"));
  EXPECT_EQ(request.name, "MyShip.SOL");
  EXPECT_FALSE(fs::exists(Path("MyShip.SOL")));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SaveDialogTest, NoToReplacingLeavesTheFileAndTheDialog) {
  Put("SHIP.SOL", "old");
  FileStream f;
  request.file = &f;
  // The question shows the completed name as typed, "ship.SOL", and not the spelling on disk,
  // "SHIP.SOL".
  QueueAnswer(kAnswerNo, "Replace existing ship.SOL?");
  EXPECT_EQ(Save({TypeAction(kFileDialogName, "ship"), ClickAction(kFileDialogOk), ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  // The file must not be opened for writing before the answer is known, since that could already
  // empty it.
  EXPECT_EQ(Contents("SHIP.SOL"), "old");
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(Last().ending, DialogEnding::Script);  // it stayed up for the Cancel
  EXPECT_TRUE(ScriptWentAsPlanned());
}

TEST_F(SaveDialogTest, YesReplacesAnExistingFileInCreatingMode) {
  Put("ship.sol", "old");
  FileStream f;
  request.file = &f;
  QueueAnswer(kAnswerYes, "Replace existing SHIP.SOL?");
  EXPECT_EQ(Save({TypeAction(kFileDialogName, "SHIP"), ClickAction(kFileDialogOk)}), kFileDialogReplaced);
  EXPECT_TRUE(ScriptWentAsPlanned());
  EXPECT_EQ(ShownMessageBoxes()[0].flags, kMbYesNo | kMbIconQuestion);
  // The question above used the typed "SHIP.SOL", but the returned path names the existing file.
  // On a file system that tells case apart, the typed spelling would create a second file beside
  // it.
  EXPECT_EQ(request.path, Path("ship.sol"));  // the file's own spelling
  ASSERT_TRUE(f.IsOpen());
  const std::uint8_t text[] = {'n', 'e', 'w'};
  EXPECT_TRUE(f.Write(text, 3));
  // Closed before Contents reads the file, so that the check does not depend on text the stream
  // may still hold.
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(Contents("ship.sol"), "new");
}

// Replacing something that is no regular file, such as a pipe, is refused and the dialog
// stays; a pipe is not waited on (here a reader holds it open, so that a writer that did
// wait would get through at once instead of holding the test).
TEST_F(SaveDialogTest, APipeIsNotReplaced) {
  ASSERT_EQ(mkfifo(Path("PIPE.PS").c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open at once; without it, open would wait for a writer and the
  // test would hang here.
  const int reader = open(Path("PIPE.PS").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FileStream f;
  request.file = &f;
  request.pattern = "*.PS";
  // The pipe exists, so the replace question comes first, and only the Yes leads to the attempt
  // that fails. The answers are queued in that order.
  QueueAnswer(kAnswerYes, "Replace existing PIPE.PS?");
  QueueAnswer(kAnswerOk, "Error opening PIPE.PS");
  EXPECT_EQ(Save({TypeAction(kFileDialogName, "PIPE.PS"), ClickAction(kFileDialogOk), ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  close(reader);
  EXPECT_TRUE(ScriptWentAsPlanned());
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(SaveDialogTest, NamesThatCannotBeMadeAreToldAndTheDialogStays) {
  // In the save dialog a wildcard does not start a listing as it does in the open dialog; the
  // completed "a*b.SOL" is refused as a name. The second name is well formed but its folder is
  // missing, so it fails only when the file is to be made.
  QueueAnswer(kAnswerOk, "a*b.SOL is not a valid filename.");
  QueueAnswer(kAnswerOk, "Error creating nowhere/A.SOL");
  EXPECT_EQ(Save({TypeAction(kFileDialogName, "a*b"), ClickAction(kFileDialogOk),
                  TypeAction(kFileDialogName, "nowhere/A"), ClickAction(kFileDialogOk),
                  ClickAction(kFileDialogCancel)}),
            kFileDialogCancelled);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, msg::kProduct);
  EXPECT_EQ(ShownMessageBoxes()[1].flags & kMbIconMask, kMbIconExclamation);
}

TEST_F(SaveDialogTest, TiffOptionsShowForTheTiffJobOnly) {
  request.tiffOptions = true;
  request.pattern = "*.TIF";
  bool cancelled = false;
  // A static local can be used in a lambda without being captured, so the callback below reaches
  // the local flag through this pointer.
  static bool* seen = nullptr;
  // Set by assignment and not in the declaration, because a static is initialized only once. On a
  // repeated run in the same process it would still point at the flag of the first run.
  seen = &cancelled;
  request.cancelled = [] { *seen = true; };
  EXPECT_EQ(Save({ClickAction(kFileDialogCancel)}), kFileDialogCancelled);
  EXPECT_TRUE(cancelled);
  for (int id : {kFileDialogBlurTones, kFileDialogSharpenEdges, kFileDialogBlurLabel, kFileDialogSharpenLabel})
    EXPECT_TRUE(Last().Control(id)->visible) << id;
  EXPECT_EQ(Last().Text(kFileDialogBlurTones), "0");
  EXPECT_EQ(Last().Text(kFileDialogSharpenEdges), "0");

  EXPECT_EQ(Save({TypeAction(kFileDialogName, "pic"), TypeAction(kFileDialogBlurTones, "3"),
                  TypeAction(kFileDialogSharpenEdges, "5")}),
            kFileDialogCreated);
  // The extension comes from request.pattern, "*.TIF", which is still set from the first Save.
  EXPECT_EQ(request.name, "pic.TIF");
  EXPECT_EQ(request.blurTones, 3);
  EXPECT_EQ(request.sharpenEdges, 5);
}

// ---- The File menu as a user works it ------------------------------------------------------

class FileMenuTest : public DialogFileTest {};

TEST_F(FileMenuTest, SaveAsNewIncludeModifyAndTheSaveQuestion) {
  // Save As of a new scene.
  ASSERT_EQ(CreateCube(), 0);
  // The flag is set by hand because CreateCube does not set it in this fixture, as
  // CancelledIncludeChangesNothing shows by finding it clear after a cube was made.
  Recorded().modified = true;
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "ship"), ClickAction(kFileDialogOk)});
  ASSERT_EQ(SaveScene(kCommandSaveAs, SceneContext()), 1);
  EXPECT_EQ(Last().Text(kFileDialogTitle), msg::kSaveSolidTitle);
  EXPECT_EQ(Contents("ship.SOL").substr(0, 10), "Kesta 0001");
  EXPECT_EQ(SceneContext().displayName, "ship.SOL");
  EXPECT_FALSE(Recorded().modified);

  // New: nothing to ask, then a fresh untitled scene.
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kProceed);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // The file name and the objects are held apart, so a new scene needs both this reset and
  // resetScene.
  ResetFileContext(SceneContext());
  Recorded().resetScene();
  EXPECT_EQ(ObjectCount(), 0);

  // Include Both of that file, typed as the old program's users type it.
  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, "SHIP"), ClickAction(kFileDialogOk)});
  ASSERT_EQ(IncludeWithDialog(0, IncludeMode::kBoth, "Include &Both..."), 1);
  EXPECT_EQ(ObjectCount(), 1);
  // "SHIP" was typed, but the scene takes the name of the file on disk. Including both into an
  // empty scene leaves it named and unmodified, just as it was saved.
  EXPECT_EQ(SceneContext().displayName, "ship.SOL");
  EXPECT_FALSE(SceneContext().untitled);
  EXPECT_FALSE(Recorded().modified);

  // Modify, then Exit's question: Cancel keeps everything, No lets it go unsaved.
  ASSERT_EQ(CreateCube(), 0);
  Recorded().modified = true;
  // Kept to prove first that Cancel and No leave the file alone, and later that Yes rewrites it.
  std::string saved = Contents("ship.SOL");
  QueueAnswer(kAnswerCancel, "ship.SOL has changed.  Save current changes?");
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kCancel);
  QueueAnswer(kAnswerNo, "ship.SOL has changed.  Save current changes?");
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kProceed);
  EXPECT_EQ(Contents("ship.SOL"), saved);
  EXPECT_TRUE(Recorded().modified);

  // Yes saves over the named file without a dialog.
  std::size_t dialogs = ShownDialogs().size();
  QueueAnswer(kAnswerYes, "ship.SOL has changed.  Save current changes?");
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kProceed);
  EXPECT_EQ(ShownDialogs().size(), dialogs);
  EXPECT_FALSE(Recorded().modified);
  EXPECT_NE(Contents("ship.SOL"), saved);
  EXPECT_TRUE(ScriptWentAsPlanned());
  // Index 0 is the Cancel question, the first box of this test; none had been shown up to the
  // check after Save As.
  EXPECT_EQ(ShownMessageBoxes()[0].flags, kMbYesNoCancel | kMbIconQuestion);

  // The file now holds both cubes.
  Recorded().resetScene();
  ResetFileContext(SceneContext());
  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, "ship.sol"), ClickAction(kFileDialogOk)});
  ASSERT_EQ(IncludeWithDialog(0, IncludeMode::kBoth, "Include &Both..."), 1);
  EXPECT_EQ(ObjectCount(), 2);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(FileMenuTest, YesOnAnUntitledSceneAsksForANameAndItsCancelKeepsTheScene) {
  ASSERT_EQ(CreateCube(), 0);
  Recorded().modified = true;
  QueueAnswer(kAnswerYes, "untitled.SOL has changed.  Save current changes?");
  QueueDialogScript("DLGFNSAVEAS", {ClickAction(kFileDialogCancel)});
  // Yes followed by Cancel in the save dialog counts as a cancel of the whole question. Reporting
  // kProceed would let the caller discard a scene that was never saved.
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kCancel);
  EXPECT_TRUE(Recorded().modified);
  EXPECT_EQ(Last().Text(kFileDialogName), "");  // an untitled scene has no name to offer

  // No text is given this time, as the wording was already checked above.
  QueueAnswer(kAnswerYes);
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "First")});
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kProceed);
  EXPECT_TRUE(fs::exists(Path("First.SOL")));
  EXPECT_FALSE(Recorded().modified);
}

TEST_F(FileMenuTest, ReplacingByNameAsksAndNoLeavesTheFileUntouched) {
  Put("SHIP.SOL", "someone else's ship");
  ASSERT_EQ(CreateCube(), 0);
  Recorded().modified = true;
  QueueAnswer(kAnswerNo, "Replace existing SHIP.SOL?");
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "SHIP"), ClickAction(kFileDialogOk),
                                    ClickAction(kFileDialogCancel)});
  // Zero means that nothing was saved, and the scene must then still be modified and untitled, as
  // if Save As had not been chosen.
  EXPECT_EQ(SaveScene(kCommandSaveAs, SceneContext()), 0);
  EXPECT_EQ(Contents("SHIP.SOL"), "someone else's ship");
  EXPECT_TRUE(Recorded().modified);
  EXPECT_TRUE(SceneContext().untitled);

  QueueAnswer(kAnswerYes, "Replace existing SHIP.SOL?");
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "SHIP")});
  EXPECT_EQ(SaveScene(kCommandSaveAs, SceneContext()), 1);
  EXPECT_EQ(Contents("SHIP.SOL").substr(0, 10), "Kesta 0001");
  EXPECT_TRUE(ScriptWentAsPlanned());
}

TEST_F(FileMenuTest, RevertAsksAndReloads) {
  ASSERT_EQ(CreateCube(), 0);
  Recorded().modified = true;
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "A")});
  ASSERT_EQ(SaveScene(kCommandSave, SceneContext()), 1);  // Save of an untitled scene asks
  // This second cube is not saved: the scene holds two objects and A.SOL holds one, which lets the
  // counts below tell a kept scene from a reloaded one.
  ASSERT_EQ(CreateCube(), 0);
  Recorded().modified = true;

  QueueAnswer(kAnswerCancel, "Revert to saved version of A.SOL?");
  EXPECT_EQ(RevertScene(), 0);
  EXPECT_EQ(ObjectCount(), 2);

  QueueAnswer(kAnswerOk, "Revert to saved version of A.SOL?");
  EXPECT_EQ(RevertScene(), 1);
  // One object shows that the scene was replaced; adding the file to the two present would give
  // three.
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_EQ(SceneContext().displayName, "A.SOL");
  EXPECT_EQ(Recorded().status[kStatusLine].back(), msg::kFileReverted);
  EXPECT_EQ(ShownMessageBoxes()[0].flags, kMbOkCancel | kMbIconQuestion);
  EXPECT_TRUE(ScriptWentAsPlanned());
}

TEST_F(FileMenuTest, IncludeObjectsIntoANamedSceneMakesItUntitled) {
  ASSERT_EQ(CreateCube(), 0);
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "A")});
  ASSERT_EQ(SaveScene(kCommandSaveAs, SceneContext()), 1);
  ASSERT_EQ(SaveScene(kCommandSave, SceneContext()), 1);  // named now: no dialog
  EXPECT_EQ(ShownDialogs().size(), 1u);

  QueueDialogScript("DLGFNOPEN", {TypeAction(kFileDialogName, "a")});
  ASSERT_EQ(IncludeWithDialog(0, IncludeMode::kObjects, "Include Ob&jects..."), 1);
  // One cube was in the scene and one comes from the file. The scene no longer equals A.SOL, so it
  // loses the name, and a plain Save cannot overwrite that file without asking.
  EXPECT_EQ(ObjectCount(), 2);
  EXPECT_EQ(SceneContext().displayName, "untitled.SOL");
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_TRUE(Recorded().modified);

  // Save then asks for a name, starting without one.
  QueueDialogScript("DLGFNSAVEAS", {ClickAction(kFileDialogCancel)});
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 0);
  // The last dialog is the save dialog again, although Save ran without one while the scene was
  // still named.
  EXPECT_EQ(Last().name, "DLGFNSAVEAS");
  EXPECT_EQ(Last().Text(kFileDialogName), "");
}

TEST_F(FileMenuTest, CancelledIncludeChangesNothing) {
  ASSERT_EQ(CreateCube(), 0);
  QueueDialogScript("DLGFNOPEN", {ClickAction(kFileDialogCancel)});
  EXPECT_EQ(IncludeWithDialog(0, IncludeMode::kBoth, "Include &Both..."), 0);
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_FALSE(Recorded().modified);
}

TEST_F(FileMenuTest, SaveTitlesUsesTheTitlesDocument) {
  ASSERT_EQ(CreateCube(), 0);
  QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, "notes")});
  // "notes" gets ".TXT" here where a scene would get ".SOL". Titles keep their own file context,
  // so saving them gives that context a name and leaves the scene's alone.
  EXPECT_EQ(SaveTitles(), 1);
  EXPECT_EQ(Last().Text(kFileDialogTitle), msg::kSaveTitlesTitle);
  EXPECT_TRUE(fs::exists(Path("notes.TXT")));
  EXPECT_EQ(TitlesContext().displayName, "notes.TXT");
  EXPECT_TRUE(SceneContext().untitled);  // the scene's name is not touched
}

}  // namespace
}  // namespace volmar
