// File commands on real files: safe saving, the save question, the name bookkeeping of
// Include and loading by name, and the titles file.
#include "files/file_commands.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "file_fixture.h"
#include "files/file_messages.h"
#include "files/mesh_file.h"
#include "files/titles_file.h"
#include "platform/safe_file.h"

namespace volmar {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    ResetFileContext(SceneContext());
    ResetFileContext(TitlesContext());
  }
  void TearDown() override {
    FailFileWritesAfter(-1);
    FileTest::TearDown();
  }
  std::string Path(const std::string& name) const { return dir_ / name; }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // A named, modified scene saved to `name` before.
  void NamedScene(const std::string& name) {
    BuildCube("Cube", 0);
    FileContext& c = SceneContext();
    c.untitled = false;
    c.path = Path(name);
    c.displayName = name;
    Recorded().modified = true;
  }
  std::size_t FilesInDir() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path), {})); }
  TempDir dir_;
  std::error_code ec_;
};

TEST_F(FileCommandsTest, FailedSaveKeepsThePreviousFileAndTheModifiedScene) {
  NamedScene("A.SOL");
  Put(Path("A.SOL"), "the previous version");
  FailFileWritesAfter(100);
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 0);
  EXPECT_EQ(Contents(Path("A.SOL")), "the previous version");
  EXPECT_EQ(FilesInDir(), 1u);  // the partly written file is gone
  EXPECT_TRUE(Recorded().modified);
  ASSERT_EQ(Recorded().messages.size(), 2u);
  EXPECT_EQ(Recorded().messages[0].text, std::string(msg::kCouldNotWrite) + ": No space left on device");
  EXPECT_EQ(Recorded().messages[1].text, msg::kSaveElsewhere);

  FailFileWritesAfter(-1);
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 1);
  EXPECT_FALSE(Recorded().modified);
  EXPECT_EQ(Contents(Path("A.SOL")).substr(0, 10), "Kesta 0001");
  EXPECT_EQ(FilesInDir(), 1u);
  EXPECT_EQ(Recorded().status[kStatusLine].back(), msg::kFileSaved);
}

TEST_F(FileCommandsTest, SaveIntoAMissingDirectoryCannotStart) {
  NamedScene("A.SOL");
  SceneContext().path = Path("nowhere/A.SOL");
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 0);
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].text, std::string(msg::kCouldntSave) + ": No such file or directory");
  EXPECT_TRUE(Recorded().modified);
}

// Every failure keeps the old file whole, leaves nothing else behind and says why, with
// unnamed temporary files and with the named ones used where there are none.
TEST_F(FileCommandsTest, FailedSavesKeepTheOldFileAndSayWhy) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> messages;
  };
  const std::string noSpace = std::string(msg::kCouldNotWrite) + ": No space left on device";
  const std::vector<Case> cases = {
      {"disk full", [] { FailFileWritesAfter(100); }, {noSpace, msg::kSaveElsewhere}},
      {"marked read-only", [this] { fs::permissions(Path("A.SOL"), fs::perms::owner_read); },
       {std::string(msg::kCouldntSave) + ": Permission denied"}},
      {"name too long", [this] { SceneContext().path = Path(std::string(300, 'A') + ".SOL"); },
       {std::string(msg::kCouldNotWrite) + ": File name too long", msg::kSaveElsewhere}},
  };
  for (bool named : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (named ? ", named temporary" : ", unnamed temporary"));
      fs::permissions(Path("A.SOL"), fs::perms::owner_all, ec_);
      fs::remove_all(dir_.path / "A.SOL");
      Recorded().messages.clear();
      NamedScene("A.SOL");
      Put(Path("A.SOL"), "the previous version");
      UseNamedTemporaryFiles(named);
      c.setup();
      EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 0);
      UseNamedTemporaryFiles(false);
      FailFileWritesAfter(-1);
      EXPECT_EQ(Contents(Path("A.SOL")), "the previous version");
      EXPECT_EQ(FilesInDir(), 1u);  // nothing but the old file
      EXPECT_TRUE(Recorded().modified);
      std::vector<std::string> shown;
      for (const ShownMessage& m : Recorded().messages) shown.push_back(m.text);
      EXPECT_EQ(shown, c.messages);
    }
  }
}

// A link at the file's name is replaced by the new file, never written through.
TEST_F(FileCommandsTest, SavingOverALinkReplacesTheLink) {
  NamedScene("A.SOL");
  Put(Path("ELSEWHERE"), "not to be touched");
  fs::create_symlink(Path("ELSEWHERE"), Path("A.SOL"));
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 1);
  EXPECT_EQ(Contents(Path("ELSEWHERE")), "not to be touched");
  EXPECT_FALSE(fs::is_symlink(Path("A.SOL")));
  EXPECT_EQ(Contents(Path("A.SOL")).substr(0, 10), "Kesta 0001");
}

// Set in a child before it saves: after piece `g_killAfterPiece` the writer tells the
// parent through `g_killPipe` and waits there to be killed, so the kill lands mid-write.
int g_killPipe = -1;
int g_killAfterPiece = -1;

// Writes 64 pieces of 4 KiB, forcing every piece onto the disk.
int SlowWriter(ByteStream& f) {
  const std::vector<std::uint8_t> piece(4096, 'n');
  for (int i = 0; i < 64; ++i) {
    if (!f.Write(piece.data(), piece.size()) || !f.Flush()) return 0;
    if (i == g_killAfterPiece) {
      if (write(g_killPipe, "k", 1) != 1) return 0;
      pause();
    }
  }
  return 1;
}

// Saves killed at random points of the writing leave the whole old file and nothing else in
// the folder; a save left to finish leaves the whole new one.
TEST_F(FileCommandsTest, SavesKilledMidWriteLeaveTheOldOrTheNewFileAndNothingElse) {
  const std::string path = Path("A.SOL"), old = "the previous version";
  const std::string whole(64 * 4096, 'n');
  std::mt19937 random(15);
  for (int run = 0; run <= 20; ++run) {
    const bool finish = run == 20;
    Put(path, old);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int piece = finish ? -1 : static_cast<int>(random() % 64);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      g_killPipe = pipeFds[1];
      g_killAfterPiece = piece;
      _exit(WriteFileSafely(path, SlowWriter) == 1 ? 0 : 1);
    }
    close(pipeFds[1]);
    char byte = 0;
    if (!finish) {
      ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "run " << run << ": the writer reached piece " << piece;
      kill(child, SIGKILL);
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(Contents(path), finish ? whole : old) << "run " << run << ", killed after piece " << piece;
    EXPECT_EQ(FilesInDir(), 1u) << "run " << run;
  }
}

// A real full disk: a small tmpfs in a mount namespace of a child process of its own.
TEST_F(FileCommandsTest, ADiskFullOfATmpfsKeepsTheOldFileAndSaysSo) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    if (unshare(CLONE_NEWNS) != 0) {
      // Without the right to mount: as root of a user namespace of our own.
      const uid_t uid = getuid();
      const gid_t gid = getgid();
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
      Put("/proc/self/setgroups", "deny");
      Put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      Put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    if (mount("tmpfs", dir_.path.c_str(), "tmpfs", 0, "size=64k") != 0) _exit(77);
    NamedScene("A.SOL");
    for (int i = 0; i < 300; ++i) BuildCube("Cube", static_cast<std::int16_t>(i));
    Put(Path("A.SOL"), "the previous version");
    if (Contents(Path("A.SOL")) != "the previous version") _exit(77);  // no files to be had there
    Recorded().messages.clear();
    int saved = SaveScene(kCommandSave, SceneContext());
    std::string report = std::to_string(saved) + "\n" + std::to_string(FilesInDir()) + "\n" + Contents(Path("A.SOL")) +
                         "\n" + (Recorded().messages.empty() ? "" : Recorded().messages[0].text);
    if (write(pipeFds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t k; (k = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(k));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(report, "0\n1\nthe previous version\n" + std::string(msg::kCouldNotWrite) + ": No space left on device");
}

TEST_F(FileCommandsTest, SaveOfAnUntitledSceneAsksForAName) {
  BuildCube("Cube", 0);
  Recorded().modified = true;
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 0);  // cancelled
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_EQ(Recorded().removals, 0) << "nothing is let go without a write";
  Recorded().chosenPath = Path("NEW.SOL");
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 1);
  EXPECT_EQ(Recorded().deselections, 1) << "the selection and what Remove took out go first";
  EXPECT_EQ(Recorded().removals, 1);
  EXPECT_EQ(SceneContext().displayName, "NEW.SOL");
  EXPECT_FALSE(SceneContext().untitled);
  EXPECT_FALSE(Recorded().modified);
  EXPECT_TRUE(fs::exists(Path("NEW.SOL")));
}

TEST_F(FileCommandsTest, AskToSaveDecisions) {
  struct Case {
    const char* name;
    bool modified, untitled;
    int answer;
    bool dialogChooses;
    SaveDecision decision;
    bool written;
  };
  const Case cases[] = {
      {"unmodified", false, false, kAnswerYes, false, SaveDecision::kProceed, false},
      {"no", true, false, kAnswerNo, false, SaveDecision::kProceed, false},
      {"cancel", true, false, kAnswerCancel, false, SaveDecision::kCancel, false},
      {"yes, named", true, false, kAnswerYes, false, SaveDecision::kProceed, true},
      {"yes, untitled, dialog cancelled", true, true, kAnswerYes, false, SaveDecision::kCancel, false},
      {"yes, untitled, name chosen", true, true, kAnswerYes, true, SaveDecision::kProceed, true},
  };
  for (const Case& c : cases) {
    fs::remove(Path("A.SOL"));
    FreshStore();
    ResetFileContext(SceneContext());
    Recorded().messages.clear();
    NamedScene("A.SOL");
    SceneContext().untitled = c.untitled;
    Recorded().modified = c.modified;
    Recorded().messageAnswer = c.answer;
    Recorded().chosenPath = c.dialogChooses ? Path("A.SOL") : "";
    EXPECT_EQ(AskToSave(SceneContext()), c.decision) << c.name;
    EXPECT_EQ(Recorded().messages.size(), c.modified ? 1u : 0u) << c.name;
    if (c.modified) {
      EXPECT_EQ(Recorded().messages[0].text, "A.SOL has changed.  Save current changes?") << c.name;
    }
    EXPECT_EQ(fs::exists(Path("A.SOL")), c.written) << c.name;
    EXPECT_EQ(Recorded().modified, c.modified && !c.written) << c.name;
  }
}

TEST_F(FileCommandsTest, AskToSaveKeepsTheSceneWhenTheWriteFails) {
  NamedScene("A.SOL");
  Recorded().messageAnswer = kAnswerYes;
  FailFileWritesAfter(10);
  EXPECT_EQ(AskToSave(SceneContext()), SaveDecision::kCancel);
  EXPECT_TRUE(Recorded().modified);
  EXPECT_FALSE(fs::exists(Path("A.SOL")));
}

TEST_F(FileCommandsTest, IncludeNameBookkeeping) {
  Recorded().sceneSettings = SampleSettings();
  BuildCube("Cube", 0);
  {
    MemoryStream m;
    ASSERT_EQ(WriteSolidFile(m), 1);
    std::ofstream(Path("B.SOL"), std::ios::binary).write(reinterpret_cast<const char*>(m.Bytes().data()), m.Bytes().size());
  }
  FreshStore();
  Recorded().modified = false;

  // Light into an untitled scene: the name stays.
  EXPECT_EQ(IncludeFile(IncludeMode::kLight, Path("B.SOL")), 1);
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_EQ(SceneContext().displayName, "untitled.SOL");
  EXPECT_EQ(ListCount(kSceneListId), 0);
  // Both into an untitled scene is an open: Save then writes over it without a dialog.
  EXPECT_EQ(IncludeFile(IncludeMode::kBoth, Path("B.SOL")), 1);
  EXPECT_FALSE(SceneContext().untitled);
  EXPECT_EQ(SceneContext().displayName, "B.SOL");
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_EQ(Recorded().status[kStatusLine].back(), msg::kFileWasRead);
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 1);
  // Objects into a named scene: a new, unsaved combination.
  EXPECT_EQ(IncludeFile(IncludeMode::kObjects, Path("B.SOL")), 1);
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_EQ(SceneContext().displayName, "untitled.SOL");
  EXPECT_TRUE(Recorded().modified);
  EXPECT_EQ(ListCount(kSceneListId), 2);
}

TEST_F(FileCommandsTest, LoadFileByNameCompletesTheExtension) {
  BuildCube("Cube", 0);
  std::vector<std::uint8_t> bytes = SaveToBytes();
  std::ofstream(Path("SHIP.SOL"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  FreshStore();
  Recorded().modified = true;
  EXPECT_EQ(LoadFileByName(Path("SHIP"), IncludeMode::kBoth), 1);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_TRUE(SceneContext().untitled);
  EXPECT_FALSE(Recorded().modified);
  // A missing file ends silently.
  Recorded().messages.clear();
  EXPECT_EQ(LoadFileByName(Path("NONE"), IncludeMode::kBoth), 0);
  EXPECT_TRUE(Recorded().messages.empty());
  EXPECT_EQ(LoadFileByName(Path(""), IncludeMode::kBoth), 0);
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].caption, msg::kLoadFile);
}

// A pipe or a device named where a file is expected is refused at once, by every reader of
// files, instead of holding the program until something writes to it; a folder likewise.
// The reads run in a child that an alarm ends, so that one that waits fails the test.
TEST_F(FileCommandsTest, APipeOrAFolderIsRefusedAtOnce) {
  const std::string pipe = Path("PIPE.SOL"), mesh = Path("pipe.stl"), folder = Path("FOLDER.SOL");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(mesh.c_str(), 0600), 0);
  ASSERT_TRUE(fs::create_directory(folder));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(30);
    FileStream f;
    const std::string refused = std::string(msg::kFileDoesNotExist) + ": not a regular file";
    const std::vector<std::function<bool()>> checks = {
        [&] { return !f.OpenForReading(pipe) && f.Error() == kNotRegularFile; },
        [&] { return !f.OpenForReading("/dev/zero") && f.Error() == kNotRegularFile; },
        [&] { return !f.OpenForReading(folder) && f.Error() == EISDIR; },
        [&] { return IncludeFile(IncludeMode::kBoth, pipe) == 0 && Recorded().messages.back().text == refused; },
        [&] { return LoadFileByName(pipe, IncludeMode::kObjects) == 0; },
        [&] { return ImportMeshFile(mesh) == 0 && Recorded().messages.back().text == refused; },
        [&] { return ListCount(kSceneListId) == 0; },
    };
    for (std::size_t i = 0; i < checks.size(); ++i)
      if (!checks[i]()) _exit(static_cast<int>(i) + 1);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "a read waited for a writer";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed, counting from 1";
}

TEST_F(FileCommandsTest, NameHelpers) {
  EXPECT_EQ(CommandLineFileName("  c:\\scenes\\ship other"), "c:\\scenes\\ship");
  EXPECT_EQ(CommandLineFileName(""), "");
  EXPECT_EQ(WithDefaultExtension("c:\\scenes\\ship", "*.SOL"), "c:\\scenes\\ship.SOL");
  EXPECT_EQ(WithDefaultExtension("SHIP.DAT", "*.SOL"), "SHIP.DAT");
  EXPECT_EQ(WithDefaultExtension("dir.x/ship", "*.SOL"), "dir.x/ship.SOL");
  EXPECT_EQ(FillName(msg::kRevertTo, "A.SOL"), "Revert to saved version of A.SOL?");
  EXPECT_EQ(LastComponent("/a/b/C.SOL"), "C.SOL");
}

TEST_F(FileCommandsTest, RevertOfAnUntitledSceneDoesNothing) {
  EXPECT_EQ(RevertScene(), 0);
  EXPECT_TRUE(Recorded().messages.empty());
}

// Revert reads and checks the saved version before it gives up the scene: when the file is
// gone, not a scene or cut short, the user is told and the scene stays as it was.
TEST_F(FileCommandsTest, RevertKeepsTheSceneWhenTheSavedVersionCannotBeRead) {
  BuildCube("Saved", 0);
  MemoryStream saved;
  ASSERT_EQ(WriteSolidFile(saved), 1);
  const std::string bytes(saved.Bytes().begin(), saved.Bytes().end());
  Recorded().sceneResetter = [] {
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
  };
  struct Case {
    const char* what;
    const char* contents;  // nullptr: the file is gone; "": the whole saved scene
    std::size_t keep;      // bytes of the saved scene kept, when cut short
  };
  const Case cases[] = {
      {"gone", nullptr, 0},
      {"not a scene", "just some text, no scene at all", 0},
      {"cut short", "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshStore();
    NamedScene("A.SOL");
    BuildCube("Second", 300);
    fs::remove(Path("A.SOL"));
    if (c.contents) Put(Path("A.SOL"), *c.contents ? std::string(c.contents) : bytes.substr(0, c.keep));
    Recorded().messages.clear();
    EXPECT_EQ(RevertScene(), 0);
    ASSERT_FALSE(Recorded().messages.empty());
    EXPECT_EQ(Recorded().messages.back().text, msg::kCouldntRevert);
    EXPECT_EQ(ListCount(kSceneListId), 2) << "the scene is kept";
    EXPECT_EQ(SceneContext().displayName, "A.SOL");
    EXPECT_TRUE(Recorded().modified);
  }
  // The whole file reverts: the scene is the saved one again.
  Put(Path("A.SOL"), bytes);
  EXPECT_EQ(RevertScene(), 1);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_EQ(Recorded().status[kStatusLine].back(), msg::kFileReverted);
}

// Include Light never changes the scene's name or the file that Save writes.
TEST_F(FileCommandsTest, IncludeLightKeepsANamedScenesNameAndFile) {
  Recorded().sceneSettings = SampleSettings();
  BuildCube("Cube", 0);
  {
    MemoryStream m;
    ASSERT_EQ(WriteSolidFile(m), 1);
    Put(Path("LIGHTS.SOL"), std::string(m.Bytes().begin(), m.Bytes().end()));
  }
  NamedScene("A.SOL");
  Recorded().modified = false;
  EXPECT_EQ(IncludeFile(IncludeMode::kLight, Path("LIGHTS.SOL")), 1);
  EXPECT_FALSE(SceneContext().untitled);
  EXPECT_EQ(SceneContext().displayName, "A.SOL");
  EXPECT_EQ(SceneContext().path, Path("A.SOL"));
  EXPECT_TRUE(Recorded().modified) << "the lights changed";
  const std::string lights = Contents(Path("LIGHTS.SOL"));
  EXPECT_EQ(SaveScene(kCommandSave, SceneContext()), 1);
  EXPECT_EQ(Contents(Path("LIGHTS.SOL")), lights);
  EXPECT_TRUE(fs::exists(Path("A.SOL")));
}

TEST_F(FileCommandsTest, TitlesFileHasALinePerFootprint) {
  int a = BuildCube("Primitive: Cube", 0);
  int b = BuildTriangle("Triangle");
  ASSERT_NE(CreateFootprint(a), 0);
  ASSERT_NE(CreateFootprint(b), 0);
  SetSelected(FootprintState().head, 1);
  Recorded().chosenPath = Path("T.TXT");
  EXPECT_EQ(SaveTitles(), 1);
  std::string text = Contents(Path("T.TXT"));
  ASSERT_EQ(text.size(), 3u * 252u);
  EXPECT_EQ(text.substr(0, 21), "Whole Scene: Untitled");
  EXPECT_EQ(text.substr(250, 2), "\r\n");
  EXPECT_EQ(text.substr(252, 8), "Triangle");  // newest footprint first
  EXPECT_EQ(text.substr(504, 15), "Primitive: Cube");
  EXPECT_EQ(text.substr(554, 50), std::string(50, ' '));
  EXPECT_EQ(TitlesContext().displayName, "T.TXT");
  EXPECT_FALSE(TitlesContext().untitled);
}

}  // namespace
}  // namespace volmar
