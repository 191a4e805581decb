// The INI profile and the case-insensitive file names.
#include "platform/file_names.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace volmar {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory of its own and points the profile at a file inside it, so
// that profile reads and writes, and file name lookups, meet a real disk without touching the
// user's settings. The process id in the name keeps test programs that run at the same time apart.
class FilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("volmar-profile-" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same process id would bring old files into the
    // test.
    fs::remove_all(dir);
    // The cfg directory is left out on purpose: the first successful write has to create it.
    fs::create_directories(dir / "Scenes");
    SetProfilePath((dir / "cfg" / "volmar.ini").string());
  }
  void TearDown() override {
    SetProfilePath("");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FilesOnDisk, ProfileKeysAreWrittenAndReadBack) {
  // No file exists yet, so the default comes back, whole and with its comma.
  EXPECT_EQ(GetProfileString("Volmar", "View", "Camera,One"), "Camera,One");
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Front,Four View"));
  ASSERT_TRUE(WriteProfileString("extensions", "sol", "x ^.sol"));
  // The section matches [Volmar] despite its case, while the new key is stored in the spelling
  // given here.
  ASSERT_TRUE(WriteProfileString("volmar", "VIEW SIZE", "Off,0,0,0,0"));
  // This updates the existing View entry: the value changes, but the key keeps its first spelling
  // and its place before VIEW SIZE.
  ASSERT_TRUE(WriteProfileString("Volmar", "view", "Top,One View"));
  EXPECT_EQ(GetProfileString("VOLMAR", "View", ""), "Top,One View");
  EXPECT_EQ(GetProfileString("Volmar", "View Size", ""), "Off,0,0,0,0");
  EXPECT_EQ(GetProfileString("Extensions", "SOL", ""), "x ^.sol");
  EXPECT_EQ(GetProfileString("Volmar", "Missing", "d"), "d");
  std::ifstream in(ProfilePath());
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "[Volmar]\nView=Top,One View\nVIEW SIZE=Off,0,0,0,0\n\n[extensions]\nsol=x ^.sol\n");
}

// A profile that is no regular file reads as empty, at once: here a pipe that something
// holds open (closed after a while, so that a reader that waits for its end does not hold
// the test).
TEST_F(FilesOnDisk, AProfileThatIsNoFileReadsAsEmpty) {
  fs::create_directories(dir / "cfg");
  const std::string pipe = (dir / "cfg" / "volmar.ini").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening for both reading and writing keeps the open from waiting for a partner. It also keeps
  // a writer alive, so a reader would not see the end of the pipe until this descriptor closes.
  const int held = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  const std::string text = "[Volmar]\nView=Top\n";
  ASSERT_EQ(write(held, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  std::promise<void> read;
  // Closes the pipe as soon as the read is reported done, or after 5 seconds if the read is stuck
  // waiting.
  std::thread closer([held, done = read.get_future()] {
    done.wait_for(std::chrono::seconds(5));
    close(held);
  });
  const std::string fromPipe = ProfileFile::Read().Get("Volmar", "View", "none");
  // Must come before the join, which would otherwise sit out the 5 seconds.
  read.set_value();
  closer.join();
  // The pipe does hold View=Top, so "none" shows that its content was not used.
  EXPECT_EQ(fromPipe, "none");
}

TEST_F(FilesOnDisk, UnwritableProfileKeepsTheOldFile) {
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Front"));
  // The directory stays writable, so the refusal has to come from the mode of the file itself.
  fs::permissions(ProfilePath(), fs::perms::owner_read);  // marked read-only
  EXPECT_FALSE(WriteProfileString("Volmar", "View", "Top"));
  EXPECT_EQ(GetProfileString("Volmar", "View", ""), "Front");
}

// The profile is replaced through a temporary of its own: a link planted where a fixed
// temporary name would be is not followed, and an unchanged value writes nothing.
TEST_F(FilesOnDisk, ProfileWritesFollowNoPlantedLinkAndOnlyChangeWhatChanged) {
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Front"));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(dir / "victim") << "keep";
  fs::create_symlink(dir / "victim", ProfilePath() + ".new");
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Top"));
  std::ifstream victim(dir / "victim");
  std::string kept((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep");
  EXPECT_EQ(GetProfileString("Volmar", "View", ""), "Top");

  struct stat before, after;
  ASSERT_EQ(stat(ProfilePath().c_str(), &before), 0);
  // Section and key differ in case alone and the value is the same, so this counts as unchanged.
  ASSERT_TRUE(WriteProfileString("volmar", "VIEW", "Top"));
  ASSERT_EQ(stat(ProfilePath().c_str(), &after), 0);
  // Replacing the file through a temporary would give it another inode number.
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
}

TEST_F(FilesOnDisk, NamesResolveWithoutRegardToCase) {
  std::ofstream(dir / "Scenes" / "ship.sol") << "x";
  std::string base = dir.string();
  // Backslashes work as separators, and the result carries the spelling found on disk, not the one
  // asked for.
  EXPECT_EQ(ResolveExisting(base + "\\SCENES\\SHIP.SOL"), (dir / "Scenes" / "ship.sol").string());
  EXPECT_EQ(ResolveExisting(base + "/scenes/Ship.Sol"), (dir / "Scenes" / "ship.sol").string());
  EXPECT_FALSE(ResolveExisting(base + "/scenes/boat.sol"));
  // For a new file the directory takes its spelling from disk and the file name stays as given. An
  // existing file resolves to its own name, so saving as SHIP.SOL does not create a second file
  // beside ship.sol.
  EXPECT_EQ(ResolveForWriting(base + "\\SCENES\\NEW.SOL"), (dir / "Scenes" / "NEW.SOL").string());
  EXPECT_EQ(ResolveForWriting(base + "\\SCENES\\SHIP.SOL"), (dir / "Scenes" / "ship.sol").string());
  // A missing directory gives no result; it is not created.
  EXPECT_FALSE(ResolveForWriting(base + "\\NOWHERE\\NEW.SOL"));
  // The drive letter goes and the separators turn, but the case is kept.
  EXPECT_EQ(HostPath("C:\\DATA\\A.SOL"), "/DATA/A.SOL");
}

}  // namespace
}  // namespace volmar
