// Test fixture for the scene files: a fresh store with recording services, hand-built
// objects and clones, and helpers that save and load through memory streams.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/loaded_store.h"
#include "files/scene_settings.h"
#include "files/solid_file.h"
#include "files/stream.h"
#include "kernel/bytes.h"
#include "store/footprint.h"
#include "store/scene.h"
#include "support/recording_services.h"
#include "support/scene_builder.h"
#include "support/store_fixture.h"

namespace volmar {

// The file code's requests are kept by the recording services (Recorded()): the program's
// lights and view in sceneSettings, the messages, the answer and the save dialog's path.
using ShownMessage = RecordingServices::ShownMessage;

inline int BuildCube(const std::string& title, std::int16_t at) {
  std::vector<Vec3> pts;
  for (int i = 0; i < 8; ++i)
    pts.push_back({static_cast<std::int16_t>(at + (i & 1 ? 100 : 0)), static_cast<std::int16_t>(i & 2 ? 100 : 0),
                   static_cast<std::int16_t>(i & 4 ? 100 : 0)});
  return BuildObject(pts, {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}}, title);
}

inline int BuildTriangle(const std::string& title) {
  return BuildObject({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}}, {{0, 1, 2}}, title);
}

// The program's lights and view, with values that survive the file's level conversions.
inline SceneFileSettings SampleSettings() {
  SceneFileSettings s;
  s.eyeDistance = 2500;
  s.ambient = 400;
  s.lightCount = 2;
  s.lights[0] = {-577, -577, -577, 1000, 0};
  s.lights[1] = {0, 0, -1000, 2000, 3};
  s.backgroundColour = 0x00102030;
  s.outlineColour = 0x00FFFFFF;
  s.panX = 40;
  s.panY = -25;
  s.perspective = 1;
  s.frameSetting = -3;
  s.zoom = 150;
  return s;
}

inline std::vector<std::uint8_t> SaveToBytes() {
  MemoryStream m;
  EXPECT_EQ(WriteSolidFile(m), 1);
  return m.Bytes();
}

// Reads a file like the load command does and merges it (Light mode: lights only).
inline int LoadBytes(const std::vector<std::uint8_t>& bytes, IncludeMode mode) {
  MemoryStream m(bytes);
  if (ReadSolidFile(m, mode) != 1) return 0;
  if (mode == IncludeMode::kLight) return 1;
  EXPECT_EQ(MergeLoadedStore(mode == IncludeMode::kBoth), 0);
  return 1;
}

// Where things are in a native file's bytes.
struct SolidLayout {
  const std::vector<std::uint8_t>& b;
  std::uint32_t field(int at) const { return GetLEU32(&b[at]); }
  std::uint32_t points() const { return field(18); }
  std::uint32_t directory() const { return field(22); }
  std::uint32_t data() const { return field(26); }
  std::uint32_t settings() const { return field(10); }
  std::uint32_t items() const { return (data() - directory()) / kEntryBytes; }
  std::uint32_t entry(std::uint32_t k) const { return directory() + kEntryBytes * k; }
  std::uint32_t end(std::uint32_t k) const { return field(static_cast<int>(entry(k))); }
  std::uint8_t kind(std::uint32_t k) const { return b[entry(k) + 4] & 0x0F; }
  std::uint32_t item(std::uint32_t k) const { return settings() - end(k); }  // first byte of item k
  int find(std::uint8_t want) const {
    for (std::uint32_t k = 4; k < items(); ++k)
      if (kind(k) == want) return static_cast<int>(k);
    return -1;
  }
};

// A folder of its own under /tmp, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char name[] = "/tmp/volmar-files-XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    path = name;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// A stream that passes everything through and counts the bytes read.
class CountingStream : public ByteStream {
 public:
  explicit CountingStream(ByteStream& s) : s_(s) {}
  std::size_t Read(std::uint8_t* to, std::size_t n) override {
    std::size_t k = s_.Read(to, n);
    bytesRead += k;
    return k;
  }
  bool Write(const std::uint8_t* from, std::size_t n) override { return s_.Write(from, n); }
  bool Seek(std::uint32_t position) override { return s_.Seek(position); }
  std::uint32_t Tell() const override { return s_.Tell(); }
  std::uint64_t Size() const override { return s_.Size(); }
  std::size_t bytesRead = 0;

 private:
  ByteStream& s_;
};

class FileTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
  }
  void TearDown() override {
    DestroyAllFootprints();
    StoreTest::TearDown();
  }
  void FreshStore() {
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
  }
};

}  // namespace volmar
