// Native solid files: the writer's layout, round trips, including, the lights and view
// settings, and the refusal of damaged files with the store left exactly as it was.
#include "files/solid_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "file_fixture.h"
#include "files/file_commands.h"
#include "files/file_messages.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

// Saves scenes with SaveToBytes, loads them into a store emptied by FreshStore, and compares
// bytes, items, settings and messages with what went in. Recorded() is shared state beside the
// store: it holds the scene settings, the messages and the apply counts, so several tests reset it
// between steps. SolidLayout finds offsets in the saved bytes, which lets the damage tests patch a
// good file at a known place. A refused load must leave the store equal to the snapshot taken
// before it.
class SolidFileTest : public FileTest {
 protected:
  // Two cubes, a triangle and a clone of the first cube.
  void BuildSampleScene() {
    Recorded().sceneSettings = SampleSettings();
    int cube = BuildCube("Cube one", 0);
    BuildTriangle("A triangle");
    BuildCube("Cube two", 300);
    BuildClone(cube, 500);
  }
};

TEST_F(SolidFileTest, RoundTripThroughAnEmptySceneGivesTheSameFile) {
  BuildSampleScene();
  std::vector<std::uint8_t> first = SaveToBytes();
  FreshStore();
  Recorded().sceneSettings = SceneFileSettings{};
  ASSERT_EQ(LoadBytes(first, IncludeMode::kBoth), 1);
  SceneStats st = SceneStatistics();
  EXPECT_EQ(st.objects, 4);
  EXPECT_EQ(st.clones, 1);
  // Two cubes of 8 corners and a triangle of 3 make 19; the clone shares the first cube's points
  // and adds none.
  EXPECT_EQ(st.points, 19);
  EXPECT_EQ(SaveToBytes(), first);
}

TEST_F(SolidFileTest, EmptySceneHasTheDocumentedSizes) {
  Recorded().sceneSettings.lightCount = 2;
  std::vector<std::uint8_t> b = SaveToBytes();
  SolidLayout f{b};
  // The header takes 44 bytes plus 14 per light, here 72. Without points the directory follows at
  // once, four entries of 10 bytes. The data is a 22-byte title, the 12 bytes of a list without
  // ids and two records of 34; then come 30 bytes of settings: 72 + 40 + 102 + 30 = 244.
  std::uint32_t lights = 44 + 14 * 2, data = 22 + 12 + 34 + 34;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 10), "Kesta 0001");
  EXPECT_EQ(f.points(), lights);
  EXPECT_EQ(f.directory(), lights);
  EXPECT_EQ(f.data(), lights + 40);
  EXPECT_EQ(f.settings(), lights + 40 + data);
  EXPECT_EQ(f.field(30), lights + 40 + data + 30);
  EXPECT_EQ(b.size(), lights + 40 + data + 30);
  EXPECT_EQ(GetLE16(&b[f.settings() + 8]), 3);

  ASSERT_EQ(LoadBytes(b, IncludeMode::kBoth), 1);
  EXPECT_EQ(ItemCount(), 4);
  EXPECT_EQ(PointCount(), 0);
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_EQ(TitleText(kSceneTitleId), "Whole Scene: Untitled ");
}

TEST_F(SolidFileTest, IncludingTwiceShiftsTheSecondCopysPoints) {
  BuildSampleScene();
  std::vector<std::uint8_t> file = SaveToBytes();
  FreshStore();
  ASSERT_EQ(LoadBytes(file, IncludeMode::kObjects), 1);
  // Both counts are taken before the second load, as they are the shifts expected of it: 19 points
  // and 4 objects.
  std::uint16_t points = PointCount();
  int objects = ListCount(kSceneListId);
  ASSERT_EQ(LoadBytes(file, IncludeMode::kObjects), 1);
  ASSERT_EQ(ListCount(kSceneListId), 2 * objects);
  EXPECT_EQ(PointCount(), 2 * points);
  for (int i = 0; i < objects; ++i) {
    int a = ObjectList(ListId(kSceneListId, 0, i)), b = ObjectList(ListId(kSceneListId, 0, i + objects));
    ASSERT_EQ(ListCount(a), ListCount(b));
    // Vertices and a list's first point index the same point table, so both must move by 19.
    // Shifting one alone would leave an object whose vertices lie outside its own range.
    EXPECT_EQ(ListFirstPoint(b), ListFirstPoint(a) + points);
    EXPECT_EQ(TitleText(ObjectTitle(ListId(kSceneListId, 0, i + objects))), TitleText(ObjectTitle(ListId(kSceneListId, 0, i))));
    for (std::uint32_t k = 0; k < ListCount(a); ++k) {
      int pa = ListId(a, 0, k), pb = ListId(b, 0, k);
      ASSERT_EQ(PolygonVertexCount(pa), PolygonVertexCount(pb));
      for (std::uint32_t v = 0; v < PolygonVertexCount(pa); ++v)
        EXPECT_EQ(PolygonVertex(pb, v), PolygonVertex(pa, v) + points);
    }
  }
}

TEST_F(SolidFileTest, IncludeObjectsKeepsTheSceneIncludeBothTakesItOver) {
  BuildTriangle("Theirs");
  std::memcpy(ItemData(kSceneTitleId), "Whole Scene: Theirs   ", 22);
  Transform theirs;
  theirs.t[1] = 700;
  SetRecordTransform(kSceneRecordA, theirs);
  std::vector<std::uint8_t> file = SaveToBytes();

  struct Case {
    IncludeMode mode;
    const char* title;
    std::int16_t shift;
  };
  for (Case c : {Case{IncludeMode::kObjects, "Whole Scene: Mine", 0}, Case{IncludeMode::kBoth, "Whole Scene: Theirs   ", 700}}) {
    FreshStore();
    BuildCube("Mine", 0);
    std::memcpy(ItemData(kSceneTitleId), "Whole Scene: Mine     ", 22);
    // ResizeItem takes a change, not a new size: 22 - 4 = 18 bytes leaves the words and one blank.
    // A length unlike the file's 22 shows below whether the title item was kept or replaced.
    ASSERT_EQ(ResizeItem(-4, kSceneTitleId), 0);
    ASSERT_EQ(LoadBytes(file, c.mode), 1);
    EXPECT_EQ(ListCount(kSceneListId), 2);
    EXPECT_EQ(TitleText(kSceneTitleId).substr(0, std::strlen(c.title)), c.title);
    EXPECT_EQ(ItemSize(kSceneTitleId), c.mode == IncludeMode::kBoth ? 22u : 18u);
    EXPECT_EQ(RecordTransform(kSceneRecordA).t[1], c.shift);
  }
}

TEST_F(SolidFileTest, LevelConversionsTruncate) {
  // The file's scale is coarser and fractions are dropped: 1000 becomes 127 and returns as 996,
  // while 1200 becomes 102 and returns exactly. 32767 passes unchanged in both directions.
  EXPECT_EQ(AmbientToFile(1000), 127);
  EXPECT_EQ(AmbientFromFile(127, 127, 127), 996);
  EXPECT_EQ(AmbientToFile(32767), 32767);
  EXPECT_EQ(AmbientFromFile(32767, 32767, 32767), 32767);
  EXPECT_EQ(IntensityToFile(1200), 102);
  EXPECT_EQ(IntensityFromFile(102, 102, 102), 1200);

  Recorded().sceneSettings.ambient = 1000;
  Recorded().sceneSettings.lightCount = 1;
  Recorded().sceneSettings.lights[0] = {1, 2, 3, 1200, 4};
  Recorded().sceneSettings.lights[5] = {9, 9, 9, 500, 0};
  std::vector<std::uint8_t> file = SaveToBytes();
  Recorded().sceneSettings = SceneFileSettings{};
  // Slot 5 lies beyond the light count of 1, so it is filled again after the reset to show what a
  // load does to it.
  Recorded().sceneSettings.lights[5] = {9, 9, 9, 500, 0};
  ASSERT_EQ(LoadBytes(file, IncludeMode::kLight), 1);
  EXPECT_EQ(Recorded().sceneSettings.ambient, 996);
  EXPECT_EQ(Recorded().sceneSettings.lightCount, 1);
  EXPECT_EQ(Recorded().sceneSettings.lights[0].intensity, 1200);
  EXPECT_EQ(Recorded().sceneSettings.lights[0].focus, 4);
  EXPECT_EQ(Recorded().sceneSettings.lights[0].dz, 3);
  // An unused slot is switched off but keeps its direction.
  EXPECT_EQ(Recorded().sceneSettings.lights[5].intensity, 0);
  EXPECT_EQ(Recorded().sceneSettings.lights[5].dx, 9);
  EXPECT_EQ(Recorded().viewApplies, 0);
  EXPECT_EQ(ItemCount(), 4);
}

TEST_F(SolidFileTest, FrameCodes) {
  struct Case {
    std::int16_t setting, code, back, command, style;
  };
  // Setting magnitudes 0, 1, 3 and 5 are saved as codes 0 to 3 with the sign kept. On loading, the
  // command is 607 plus the code's magnitude, and the style is 612 for a negative code, otherwise
  // 613. So -3 is saved as -2 and returns with 609 and 612.
  for (Case c : {Case{-3, -2, -3, 609, 612}, Case{1, 1, 1, 608, 613}, Case{0, 0, 0, 607, 613}, Case{-1, -1, -1, 608, 612},
                 Case{5, 3, 5, 610, 613}, Case{-5, -3, -5, 610, 612}}) {
    EXPECT_EQ(FrameCodeOf(c.setting), c.code);
    Recorded().sceneSettings = SampleSettings();
    Recorded().sceneSettings.frameSetting = c.setting;
    std::vector<std::uint8_t> file = SaveToBytes();
    FreshStore();
    Recorded().sceneSettings = SceneFileSettings{};
    ASSERT_EQ(LoadBytes(file, IncludeMode::kBoth), 1);
    EXPECT_EQ(Recorded().sceneSettings.frameSetting, c.back);
    EXPECT_EQ(Recorded().sceneSettings.frameCommand, c.command);
    EXPECT_EQ(Recorded().sceneSettings.frameStyleCommand, c.style);
    EXPECT_EQ(Recorded().sceneSettings.zoom, 150);
    EXPECT_EQ(Recorded().sceneSettings.panY, -25);
    EXPECT_EQ(Recorded().sceneSettings.eyeDistance, 2500);
  }
  // Magnitudes the writer never produces count as the thickest frame.
  SceneFileSettings s;
  // A magnitude above 3 is taken as 3 with its sign kept: setting -5, command 607 + 3 = 610.
  ApplyFrameCode(-7, s);
  EXPECT_EQ(s.frameSetting, -5);
  EXPECT_EQ(s.frameCommand, 610);
}

TEST_F(SolidFileTest, ClassifiesBySignature) {
  struct Case {
    const char* start;
    FileClass cls;
  };
  // Index 6 of the signature selects the class and index 9 the version. KestaX0XX1 still counts as
  // solid because a change at indexes 5, 7 and 8 makes no difference.
  for (Case c : {Case{"Kesta 0001", FileClass::kSolid}, Case{"Kesta 1001", FileClass::kOutline1},
                 Case{"Kesta 2001", FileClass::kOutline2}, Case{"Kesta 7001", FileClass::kUnknown},
                 Case{"Kesta 0002", FileClass::kLaterVersion}, Case{"KestaX0XX1", FileClass::kSolid},
                 Case{"Mac file..", FileClass::kForeign}, Case{"Kes", FileClass::kUnreadable}}) {
    MemoryStream m(std::vector<std::uint8_t>(c.start, c.start + std::strlen(c.start)));
    EXPECT_EQ(ClassifyFile(m), c.cls) << c.start;
  }
  // Messages pile up over the loop, so a count of one proves that the other seven starts were
  // classified silently.
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].text, msg::kCouldNotRead);  // a file shorter than the signature says so
  EXPECT_EQ(Recorded().messages[0].caption, "File Error");
}

TEST_F(SolidFileTest, OtherClassesAreRefusedWithTheirMessages) {
  struct Case {
    const char* start;
    const char* text;
    const char* caption;
  };
  for (Case c : {Case{"Kesta 0002", msg::kLaterVersion, msg::kFileInNewFormat},
                 Case{"Kesta 1001", msg::kNotValidBrem, msg::kCannotLoad}}) {
    Recorded().messages.clear();
    MemoryStream m(std::vector<std::uint8_t>(c.start, c.start + 10));
    EXPECT_EQ(LoadChosenFile(m, IncludeMode::kBoth), 0);
    ASSERT_EQ(Recorded().messages.size(), 2u);
    EXPECT_EQ(Recorded().messages[0].text, c.text);
    EXPECT_EQ(Recorded().messages[0].caption, c.caption);
    EXPECT_EQ(Recorded().messages[1].text, msg::kCannotLoad);
    EXPECT_EQ(Recorded().messages[1].caption, msg::kFileError);
  }
}

// Damaged files, each refused with its message before anything reaches the store.
TEST_F(SolidFileTest, DamagedFilesLeaveTheStoreAsItWas) {
  BuildSampleScene();
  const std::vector<std::uint8_t> good = SaveToBytes();
  SolidLayout g{good};
  // A list keeps its count at byte 0, its first point at byte 10 and its ids from byte 12. Six
  // polygons fill 12 bytes per ordering, so the second ordering starts at 12 + 2 * 6; one case
  // copies another polygon's id there.
  const int polygon = g.find(kPolygon), list = g.find(kPolygonList), record = g.find(kObjectRecord);
  // A point takes 6 bytes. The count itself is the first index out of range, while points - 1 is
  // valid for the file and can fail just the check against the object's own points.
  const std::uint16_t points = static_cast<std::uint16_t>((g.directory() - g.points()) / 6);
  auto put16 = [](std::vector<std::uint8_t>& b, std::uint32_t at, std::int32_t v) { PutLE16(&b[at], v); };
  auto put32 = [](std::vector<std::uint8_t>& b, std::uint32_t at, std::uint32_t v) { PutLEU32(&b[at], v); };

  struct Case {
    const char* name;
    const char* message;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // Cutting 31 bytes removes the 30 of the settings and one of the data. A directory of 39 bytes
  // is no whole number of 10-byte entries, and one of 30 holds three items where the scene alone
  // needs four.
  const std::vector<Case> cases = {
      {"truncated in the data", msg::kCouldNotRead, [](auto& b) { b.resize(b.size() - 31); }},
      {"truncated in the settings", msg::kCouldNotRead, [](auto& b) { b.resize(b.size() - 1); }},
      {"truncated in the header", msg::kCouldNotRead, [](auto& b) { b.resize(20); }},
      {"39-byte directory", msg::kNotValid, [&](auto& b) { put32(b, 26, g.directory() + 39); }},
      {"three items", msg::kNotValid, [&](auto& b) { put32(b, 26, g.directory() + 30); }},
      {"light count 9", msg::kNotValid, [&](auto& b) { put16(b, 42, 9); }},
      {"negative light count", msg::kNotValid, [&](auto& b) { put16(b, 42, -1); }},
      {"oversized point block", msg::kNotValid,
       [&](auto& b) {
         // 393216 bytes are 65536 points, one more than 16 bits can count. The later offsets move
         // along, leaving a 40-byte directory, no data and 30 bytes of settings, so the order
         // stays right and the point block alone is too large.
         put32(b, 22, g.points() + 393216);
         put32(b, 26, g.points() + 393216 + 40);
         put32(b, 10, g.points() + 393216 + 40);
         put32(b, 30, g.points() + 393216 + 70);
       }},
      {"offsets out of order", msg::kNotValid, [&](auto& b) { put32(b, 30, g.settings() - 1); }},
      {"oversized list count", msg::kNotValid, [&](auto& b) { put16(b, g.item(list), 9999); }},
      {"odd polygon", msg::kNotValid,
       [&](auto& b) { put32(b, g.entry(polygon), g.end(polygon) - 1); }},
      {"decreasing end offsets", msg::kNotValid,
       [&](auto& b) { put32(b, g.entry(polygon), g.end(polygon + 1) + 2); }},
      {"unknown kind", msg::kNotValid, [&](auto& b) { b[g.entry(polygon) + 4] = 7; }},
      {"scene items out of place", msg::kNotValid, [&](auto& b) { b[g.entry(0) + 4] = kPolygon; }},
      {"polygon id out of range", msg::kNotValid, [&](auto& b) { put16(b, g.item(list) + 12, 999); }},
      {"list holds a non-polygon", msg::kNotValid, [&](auto& b) { put16(b, g.item(list) + 12, record); }},
      {"link out of range", msg::kNotValid, [&](auto& b) { put16(b, g.item(record), -2); }},
      {"scene list id out of range", msg::kNotValid, [&](auto& b) { put16(b, g.item(1) + 12, 500); }},
      {"point index out of range", msg::kNotValid, [&](auto& b) { put16(b, g.item(polygon), points); }},
      {"point range out of range", msg::kNotValid, [&](auto& b) { put16(b, g.item(list) + 10, points); }},
      {"orderings hold different polygons", msg::kNotValid,
       [&](auto& b) { put16(b, g.item(list) + 12 + 2 * 6, GetLE16(&good[g.item(list) + 14])); }},
      {"vertex outside its object's points", msg::kNotValid, [&](auto& b) { put16(b, g.item(polygon), points - 1); }},
  };
  for (const Case& c : cases) {
    FreshStore();
    BuildCube("Already here", 0);
    StoreSnapshot before = SnapshotStore();
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    Recorded().messages.clear();
    Recorded().lightApplies = Recorded().viewApplies = 0;
    MemoryStream m(bad);
    EXPECT_EQ(LoadChosenFile(m, IncludeMode::kBoth), 0) << c.name;
    ASSERT_EQ(Recorded().messages.size(), 2u) << c.name;
    EXPECT_EQ(Recorded().messages[0].text, c.message) << c.name;
    EXPECT_EQ(Recorded().messages[0].caption, msg::kFileError) << c.name;
    EXPECT_EQ(Recorded().messages[1].text, msg::kCannotLoad) << c.name;
    EXPECT_EQ(Recorded().lightApplies + Recorded().viewApplies, 0) << c.name;
    EXPECT_TRUE(SnapshotStore() == before) << c.name;
  }
}

// The scene title is the last item of the data: an empty or one-byte title leaves no room
// for anything a check might read there.
TEST_F(SolidFileTest, ScenesWithTitlesOfNoneOrOneByteLoad) {
  for (std::uint32_t size : {0u, 1u}) {
    FreshStore();
    BuildTriangle("A triangle");
    // ResizeItem wants the difference, such as 1 - 22 = -21, so the unsigned sizes are cast before
    // subtracting.
    ASSERT_EQ(ResizeItem(static_cast<std::int32_t>(size) - static_cast<std::int32_t>(ItemSize(kSceneTitleId)), kSceneTitleId), 0);
    const std::vector<std::uint8_t> file = SaveToBytes();
    FreshStore();
    ASSERT_EQ(LoadBytes(file, IncludeMode::kBoth), 1) << size;
    EXPECT_EQ(ItemSize(kSceneTitleId), size + size % 2);
    EXPECT_EQ(ListCount(kSceneListId), 1);
  }
}

// Sizes that no store can hold are refused before the blocks are read: a title of 1 GiB,
// and one of about 2 GiB whose sums would wrap in 32 bits. The files are sparse.
TEST_F(SolidFileTest, HugeTitlesAreRefusedBeforeAnythingIsRead) {
  BuildTriangle("A triangle");
  const std::vector<std::uint8_t> small = SaveToBytes();
  const SolidLayout g{small};
  TempDir dir;
  for (std::uint32_t growth : {1u << 30, (1u << 31) + 7}) {
    std::vector<std::uint8_t> head(small.begin(), small.begin() + g.settings());
    // One amount added to each end offset keeps the distances between them, so a single item, the
    // title, takes the whole growth. The header's two later offsets must follow.
    for (std::uint32_t k = 0; k < g.items(); ++k) PutLEU32(&head[g.entry(k)], g.end(k) + growth);
    PutLEU32(&head[10], g.settings() + growth);
    PutLEU32(&head[30], g.settings() + growth + kSolidSettingsBytes);
    const std::string path = dir / "HUGE.SOL";
    // Both rounds use the same name; without O_TRUNC the first round's settings would remain
    // inside the second file's gap.
    int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // Writing this far past the head leaves a hole and gives the file its claimed size, so the
    // refusal cannot come from truncation.
    ASSERT_EQ(pwrite(fd, &small[g.settings()], kSolidSettingsBytes, off_t{g.settings()} + growth),
              static_cast<ssize_t>(kSolidSettingsBytes));
    close(fd);

    FreshStore();
    BuildCube("Already here", 0);
    const StoreSnapshot before = SnapshotStore();
    Recorded().messages.clear();
    FileStream f;
    ASSERT_TRUE(f.OpenForReading(path));
    CountingStream counted(f);
    EXPECT_EQ(LoadChosenFile(counted, IncludeMode::kBoth), 0) << growth;
    // The limit leaves room for the 44-byte header and little more, far below the size of the
    // blocks.
    EXPECT_LT(counted.bytesRead, 100u) << growth;
    ASSERT_EQ(Recorded().messages.size(), 2u) << growth;
    EXPECT_EQ(Recorded().messages[0].text, msg::kCannotLoad);
    EXPECT_EQ(Recorded().messages[0].caption, msg::kNotEnoughMemory);
    EXPECT_EQ(Recorded().messages[1].caption, msg::kFileError);
    EXPECT_TRUE(SnapshotStore() == before) << growth;
  }
}

// The file's four scene items do not count against the store's limit: a scene of nearly
// 65535 items (an object and its clones) loads again into an empty scene.
TEST_F(SolidFileTest, EveryScenePossibleToSaveLoadsAgain) {
  const int b = BuildTriangle("A triangle"), list = ObjectList(b);
  // A clone takes two items, so halving the rest ends at 65533 or 65534. With 8 items before,
  // 32763 clones would give 8 + 65526 = 65534.
  const int clones = (0xFFFF - 1 - ItemCount()) / 2;
  // A clone needs two records with their entries, plus 8 bytes in the scene list: a 2-byte id in
  // each of four orderings. Reserving it at once avoids growing the store per append.
  ASSERT_EQ(ReserveSpace(static_cast<std::uint32_t>(clones) * (2 * (kEntryBytes + kObjectRecordBytes) + 8), 0), 0);
  std::vector<std::int16_t> objects = {static_cast<std::int16_t>(b)};
  for (int i = 0; i < clones; ++i) {
    ASSERT_EQ(AppendObjectRecord(), 0);
    // The first record of a pair links to the shared polygon list; the second one's id stands for
    // the object. Ids above 32767 turn negative in the cast but keep their 16 bits.
    SetRecordLink(LastItemId(), static_cast<std::int16_t>(list));
    ASSERT_EQ(AppendObjectRecord(), 0);
    objects.push_back(static_cast<std::int16_t>(LastItemId()));
  }
  // The scene list in one step: adding the objects one by one would move the heap each time.
  const std::uint32_t n = static_cast<std::uint32_t>(objects.size());
  // The triangle is already listed, hence n - 1 new ids of 8 bytes. The item must grow before the
  // count and ids are written, or they would run past its end.
  ASSERT_EQ(ResizeItem(static_cast<std::int32_t>(8 * (n - 1)), kSceneListId), 0);
  SetItemWord(kSceneListId, kListCount, static_cast<std::int32_t>(n));
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t i = 0; i < n; ++i) SetListId(kSceneListId, k, i, objects[i]);
  ASSERT_GE(ItemCount(), 0xFFFF - 2);
  const std::uint16_t items = ItemCount();

  const std::vector<std::uint8_t> file = SaveToBytes();
  FreshStore();
  ASSERT_EQ(LoadBytes(file, IncludeMode::kBoth), 1);
  EXPECT_EQ(ItemCount(), items);
  EXPECT_EQ(ListCount(kSceneListId), n);
}

TEST_F(SolidFileTest, NoMemoryForTheFileLeavesTheStoreAsItWas) {
  BuildSampleScene();
  const std::vector<std::uint8_t> file = SaveToBytes();
  WalkFailures([] { BuildCube("Already here", 0); },
               [&] {
                 MemoryStream m(file);
                 Recorded().messages.clear();
                 // A result of 1 means the file is read but not yet merged; the merge's own result
                 // is passed back. A failed read has already reported the lack of memory.
                 if (ReadSolidFile(m, IncludeMode::kObjects) == 1) return MergeLoadedStore(0);
                 EXPECT_EQ(Recorded().messages.back().caption, msg::kNotEnoughMemory);
                 return kOutOfStoreMemory;
               });
  // The cube from the setup and the sample's four objects make five, so the file was merged
  // exactly once.
  EXPECT_EQ(ListCount(kSceneListId), 5);
}

TEST_F(SolidFileTest, FailedWriteReportsIt) {
  BuildSampleScene();
  MemoryStream m;
  m.failWritesAfter = 100;
  // WriteSolidFile reports the failure itself, once, where a refused LoadChosenFile leaves two
  // messages.
  EXPECT_EQ(WriteSolidFile(m), 0);
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].text, msg::kCouldNotWrite);
}

}  // namespace
}  // namespace volmar
