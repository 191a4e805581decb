// The INI profile and the case-insensitive file names.
#include "platform/file_names.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace volmar {
namespace {

namespace fs = std::filesystem;

class FilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("volmar-profile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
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
  EXPECT_EQ(GetProfileString("Volmar", "View", "Camera,One"), "Camera,One");
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Front,Four View"));
  ASSERT_TRUE(WriteProfileString("extensions", "sol", "x ^.sol"));
  ASSERT_TRUE(WriteProfileString("volmar", "VIEW SIZE", "Off,0,0,0,0"));
  ASSERT_TRUE(WriteProfileString("Volmar", "view", "Top,One View"));
  EXPECT_EQ(GetProfileString("VOLMAR", "View", ""), "Top,One View");
  EXPECT_EQ(GetProfileString("Volmar", "View Size", ""), "Off,0,0,0,0");
  EXPECT_EQ(GetProfileString("Extensions", "SOL", ""), "x ^.sol");
  EXPECT_EQ(GetProfileString("Volmar", "Missing", "d"), "d");
  std::ifstream in(ProfilePath());
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "[Volmar]\nView=Top,One View\nVIEW SIZE=Off,0,0,0,0\n\n[extensions]\nsol=x ^.sol\n");
}

TEST_F(FilesOnDisk, UnwritableProfileKeepsTheOldFile) {
  ASSERT_TRUE(WriteProfileString("Volmar", "View", "Front"));
  fs::create_directories(ProfilePath() + ".new");  // the temporary name is taken by a folder
  EXPECT_FALSE(WriteProfileString("Volmar", "View", "Top"));
  EXPECT_EQ(GetProfileString("Volmar", "View", ""), "Front");
}

TEST_F(FilesOnDisk, NamesResolveWithoutRegardToCase) {
  std::ofstream(dir / "Scenes" / "ship.sol") << "x";
  std::string base = dir.string();
  EXPECT_EQ(ResolveExisting(base + "\\SCENES\\SHIP.SOL"), (dir / "Scenes" / "ship.sol").string());
  EXPECT_EQ(ResolveExisting(base + "/scenes/Ship.Sol"), (dir / "Scenes" / "ship.sol").string());
  EXPECT_FALSE(ResolveExisting(base + "/scenes/boat.sol"));
  EXPECT_EQ(ResolveForWriting(base + "\\SCENES\\NEW.SOL"), (dir / "Scenes" / "NEW.SOL").string());
  EXPECT_EQ(ResolveForWriting(base + "\\SCENES\\SHIP.SOL"), (dir / "Scenes" / "ship.sol").string());
  EXPECT_FALSE(ResolveForWriting(base + "\\NOWHERE\\NEW.SOL"));
  EXPECT_EQ(HostPath("C:\\DATA\\A.SOL"), "/DATA/A.SOL");
}

}  // namespace
}  // namespace volmar
