// Macintosh solid files: with and without the MacBinary wrapper, byte order, matrix
// transposition, pattern greys, lights and view settings, and damaged files.
#include "files/mac_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "dialog_fixture.h"
#include "file_fixture.h"
#include "files/file_commands.h"
#include "files/file_messages.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

// Builds small big-endian scene files byte by byte, feeds them to the loader through memory
// streams and compares the store, the recorded settings and the recorded messages with what went
// in. MacScene turns a list of MacItem entries into the point block, the item table and the item
// data, and can add the wrapper or switch the table's form. The damage tests patch its output at
// fixed offsets, so a change to its items or their sizes moves those offsets too. Refused loads
// are checked against a snapshot of the store taken beforehand.
struct MacItem {
  // Both go into the item's table entry, kind at byte 4 and shade at byte 5. The polygon's shade
  // of 200 comes back as the green value of its store entry.
  std::uint8_t kind, shade;
  std::vector<std::int16_t> words;  // big-endian words, or
  std::string text;                 // raw bytes of a title
};

// Gives 17 words, 34 bytes: the link, three zeros, nine matrix words, three zeros and the 100 that
// the load test finds as the transform's s. The offsets in the damage test count on that length.
std::vector<std::int16_t> Record(std::int16_t link, const std::vector<std::int16_t>& matrix) {
  std::vector<std::int16_t> w = {link, 0, 0, 0};
  w.insert(w.end(), matrix.begin(), matrix.end());
  w.insert(w.end(), {0, 0, 0, 100});
  return w;
}

// A Macintosh scene holding one triangle, laid out as that program writes it.
std::vector<std::uint8_t> MacScene(bool wrapped, bool sizedTable = true, const std::string& title = "Whole Scene: Mac") {
  const std::vector<std::int16_t> identity = {10000, 0, 0, 0, 10000, 0, 0, 0, 10000};
  // Links and list entries are positions in this vector, so inserting or moving an item means
  // renumbering them. The scene list names item 8, which links to 7, which links to the polygon
  // list at 6, which names the polygon at 4. Item 7 has the uneven matrix 1 to 9, so that a
  // missing transposition shows.
  std::vector<MacItem> items = {
      {kText, 0, {}, title},
      {kSceneList, 0, {1, 0, 0, 0, 0, 0, 8, 8, 8, 8}, ""},
      {kObjectRecord, 0, Record(1, identity), ""},
      {kObjectRecord, 0, Record(2, identity), ""},
      {kPolygon, 200, {0, 1, 2}, ""},
      {kText, 0, {}, "Mac triangle"},
      {kPolygonList, 0, {1, 0, 0, 0, 0, 2, 4, 4, 4, 4}, ""},
      {kObjectRecord, 0, Record(6, {1, 2, 3, 4, 5, 6, 7, 8, 9}), ""},
      {kObjectRecord, 0, Record(7, identity), ""},
  };
  const std::vector<std::int16_t> points = {0, 0, 0, 50, 0, 0, 0, 50, 0};
  std::vector<std::vector<std::uint8_t>> data;
  for (const MacItem& it : items) {
    std::vector<std::uint8_t> d(it.text.begin(), it.text.end());
    // High byte first, as everywhere in this format; a title has no words and a record no text, so
    // only one of the two loops adds bytes.
    for (std::int16_t w : it.words) d.insert(d.end(), {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)});
    data.push_back(d);
  }
  // With the default title the nine items hold 210 bytes. The points start at 60, the table at 60
  // + 18 = 78, the data at 78 + 72 = 150 and the view settings at 150 + 210 = 360, which makes a
  // file of 388 bytes.
  std::uint32_t m = static_cast<std::uint32_t>(items.size());
  std::uint32_t p = 60, t = p + 2 * static_cast<std::uint32_t>(points.size()), e = t + 8 * m, total = 0;
  for (auto& d : data) total += static_cast<std::uint32_t>(d.size());
  std::uint32_t s = e + total;
  std::vector<std::uint8_t> f(s + 28, 0);
  PutBE16(&f[4], 1800);
  PutBEU32(&f[8], p);
  PutBEU32(&f[12], t);
  PutBEU32(&f[16], e);
  PutBEU32(&f[20], s);
  PutBE16(&f[24], 200);  // ambient 1000
  PutBE16(&f[26], 2);
  // Two lights of four words each, a direction and an intensity. The load test expects the
  // intensity ten times as large, 1200 for the 120 here.
  const std::int16_t lights[8] = {577, -577, -577, 120, 0, 0, -1000, 80};
  for (int i = 0; i < 8; ++i) PutBE16(&f[28 + 2 * i], lights[i]);
  for (std::size_t i = 0; i < points.size(); ++i) PutBE16(&f[p + 2 * i], points[i]);
  // The data is filled backwards from the settings: item 0 ends where they begin and the last item
  // starts the block. The running end is therefore the distance from the settings back to the
  // item's first byte, 16 for the title and 36 for the scene list after it.
  std::uint32_t end = 0, at = s;
  for (std::uint32_t k = 0; k < m; ++k) {
    end += static_cast<std::uint32_t>(data[k].size());
    PutBEU32(&f[t + 8 * k], sizedTable ? 0xDEAD : end);  // ends are not read when sizes are
    f[t + 8 * k + 4] = items[k].kind;
    f[t + 8 * k + 5] = items[k].shade;
    PutBE16(&f[t + 8 * k + 6], static_cast<std::int32_t>(data[k].size()));
    at -= static_cast<std::uint32_t>(data[k].size());
    std::copy(data[k].begin(), data[k].end(), f.begin() + at);
  }
  if (!sizedTable) f[t + 4] = kDeletedByte;  // a first record that is no title: ends count
  std::uint8_t* v = &f[s];
  v[0] = v[1] = 0xFF;  // 16 bits set
  PutBE16(v + 20, 396);
  PutBE16(v + 22, 540);
  PutBE16(v + 24, 1);
  v[26] = 2;
  v[27] = 0;
  if (!wrapped) return f;
  // MacBinary keeps the file type at offset 65 and the creator at 69, and these eight bytes fill
  // both. The rest of the header stays zero.
  std::vector<std::uint8_t> w(kMacBinaryBytes, 0);
  std::memcpy(&w[65], "KW7SKW7T", 8);
  w.insert(w.end(), f.begin(), f.end());
  return w;
}

class MacFileTest : public FileTest {};

TEST_F(MacFileTest, LoadsWithAndWithoutTheWrapper) {
  for (bool wrapped : {true, false}) {
    FreshStore();
    ResetRecordedServices();
    // Marks a slot beyond the file's two lights, to show below that loading leaves it alone.
    Recorded().sceneSettings.lights[6] = {1, 2, 3, 4, 5};
    MemoryStream m(MacScene(wrapped));
    ASSERT_EQ(LoadChosenFile(m, IncludeMode::kBoth), 1) << wrapped;
    // Without the wrapper, offset 65 holds data: the program asks first.
    ASSERT_EQ(Recorded().messages.size(), wrapped ? 0u : 1u);
    if (!wrapped) {
      EXPECT_EQ(Recorded().messages[0].text, msg::kLoadAsMac);
      EXPECT_EQ(Recorded().messages[0].caption, msg::kUnknownType);
    }
    ASSERT_EQ(ListCount(kSceneListId), 1);
    int b = ListId(kSceneListId, 0, 0);
    EXPECT_EQ(TitleText(ObjectTitle(b)), "Mac triangle");
    EXPECT_EQ(TitleText(kSceneTitleId), "Whole Scene: Mac");
    const Transform t = RecordTransform(ObjectRecordA(b));
    // The file's rows 1 2 3, 4 5 6, 7 8 9 become the store's columns.
    const std::int16_t transposed[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t.m[i], transposed[i]);
    EXPECT_EQ(t.s, 100);
    int list = ObjectList(b), polygon = ListId(list, 0, 0);
    EXPECT_EQ(PointCount(), 3);
    EXPECT_EQ(GetModelPoint(1).x, 50);
    EXPECT_EQ(PolygonVertex(polygon, 2), 2);
    EXPECT_EQ(ReadEntry(polygon).green, 200);
    EXPECT_EQ(ListLastPoint(list), 2);

    const SceneFileSettings& s = Recorded().sceneSettings;
    EXPECT_EQ(s.backgroundColour, 0xBFBFBFu);  // grey 191
    EXPECT_EQ(s.outlineColour, 0xFFFFFFu);
    EXPECT_EQ(s.ambient, 1000);
    EXPECT_EQ(s.lightCount, 2);
    EXPECT_EQ(s.lights[0].intensity, 1200);
    EXPECT_EQ(s.lights[0].dx, 577);
    EXPECT_EQ(s.lights[1].dz, -1000);
    EXPECT_EQ(s.lights[6].focus, 5);  // slots 4 to 7 keep their values
    EXPECT_EQ(s.panY, -1200);
    EXPECT_EQ(s.panX, 1200);
    EXPECT_EQ(s.perspective, 1);
    EXPECT_EQ(s.eyeDistance, 1800);
    EXPECT_EQ(s.frameSetting, -3);
    EXPECT_EQ(s.frameCommand, 609);
    EXPECT_EQ(s.frameStyleCommand, 612);
    EXPECT_EQ(s.zoom, 0);
    EXPECT_EQ(Recorded().zoomResets, 1);
  }
}

TEST_F(MacFileTest, TableOfEndOffsetsWhenTheFirstRecordIsNoTitle) {
  // A deleted first record: the table's end offsets are used, and the file's scene items
  // are then not where they must be.
  MemoryStream m(MacScene(true, false));
  EXPECT_EQ(ReadMacSolidFile(m, IncludeMode::kBoth), 0);
  EXPECT_EQ(Recorded().messages.back().text, msg::kNotValid);
}

// The scene title is the last item of the data: an empty or one-byte title leaves no room
// for anything a check might read there.
TEST_F(MacFileTest, ScenesWithTitlesOfNoneOrOneByteLoad) {
  for (const char* title : {"", "x"}) {
    FreshStore();
    MemoryStream m(MacScene(true, true, title));
    ASSERT_EQ(LoadChosenFile(m, IncludeMode::kBoth), 1) << '"' << title << '"';
    EXPECT_EQ(TitleText(kSceneTitleId).substr(0, 1), std::string(title)) << '"' << title << '"';
    EXPECT_EQ(ListCount(kSceneListId), 1);
  }
}

// Sizes that the store could never hold are refused before the blocks are read.
TEST_F(MacFileTest, HugeItemDataIsRefusedBeforeItIsRead) {
  std::vector<std::uint8_t> f = MacScene(true);
  // Moves the start of the settings up by a gigabyte, so the item data before it claims that much
  // more while the stream stays small.
  PutBEU32(&f[kMacBinaryBytes + 20], GetBEU32(&f[kMacBinaryBytes + 20]) + (1u << 30));
  MemoryStream m(f);
  EXPECT_EQ(ReadMacSolidFile(m, IncludeMode::kBoth), 0);
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].text, msg::kCannotLoad);
  EXPECT_EQ(Recorded().messages[0].caption, msg::kNotEnoughMemory);
}

TEST_F(MacFileTest, CancelAtTheQuestionLoadsNothing) {
  // The scene has no wrapper, so the reader asks about the type and gets this answer.
  Recorded().messageAnswer = kAnswerCancel;
  StoreSnapshot before = SnapshotStore();
  MemoryStream m(MacScene(false));
  EXPECT_EQ(ReadMacSolidFile(m, IncludeMode::kBoth), 0);
  EXPECT_TRUE(SnapshotStore() == before);
}

TEST_F(MacFileTest, PatternGreys) {
  struct Case {
    std::uint8_t bytes[8];
    std::uint8_t grey;
  };
  // The grey is 255 times the share of clear bits among the 64, rounded down. With 16 bits set it
  // is 255 * 48 / 64 = 191, and with half of them set 127.
  for (Case c : {Case{{0, 0, 0, 0, 0, 0, 0, 0}, 255}, Case{{0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, 191},
                 Case{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0}, Case{{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}, 127}})
    EXPECT_EQ(PatternGrey(c.bytes), c.grey);
}

TEST_F(MacFileTest, DamagedFilesLeaveTheStoreAsItWas) {
  const std::vector<std::uint8_t> good = MacScene(true);
  // The item table is 78 bytes into the unwrapped file and takes 9 * 8 = 72 bytes; the item data
  // follows it.
  const std::uint32_t b = kMacBinaryBytes, t = b + 78, e = t + 72;
  struct Case {
    const char* name;
    const char* message;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // Each case breaks one thing in an otherwise good file. Cutting at 70 bytes ends inside the type
  // and creator. The point index case steps over items 8, 7, 6 and 5 (34 + 34 + 20 + 12 bytes) to
  // the polygon's third word and sets it to 3, where only points 0 to 2 exist.
  const std::vector<Case> cases = {
      {"too short for its type", msg::kCouldNotRead, [](auto& f) { f.resize(70); }},
      {"truncated", msg::kCouldNotRead, [](auto& f) { f.resize(f.size() - 1); }},
      {"light count 9", msg::kNotValid, [&](auto& f) { PutBE16(&f[b + 26], 9); }},
      {"offsets out of order", msg::kNotValid, [&](auto& f) { PutBEU32(&f[b + 12], 40); }},
      {"sizes beyond the data", msg::kNotValid, [&](auto& f) { PutBE16(&f[t + 6], 3000); }},
      {"point index out of range", msg::kNotValid, [&](auto& f) { PutBE16(&f[e + 34 + 34 + 20 + 12 + 4], 3); }},
      {"record of the wrong size", msg::kNotValid, [&](auto& f) { f[t + 8 * 4 + 4] = kObjectRecord; }},
  };
  for (const Case& c : cases) {
    FreshStore();
    // An object already in the store makes a partial load or a cleared scene visible in the
    // comparison.
    BuildCube("Already here", 0);
    StoreSnapshot before = SnapshotStore();
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    Recorded().messages.clear();
    MemoryStream m(bad);
    EXPECT_EQ(LoadChosenFile(m, IncludeMode::kBoth), 0) << c.name;
    // The reader reports the cause first and the load command adds its own message, so the cause
    // is the last but one.
    ASSERT_GE(Recorded().messages.size(), 2u) << c.name;
    EXPECT_EQ(Recorded().messages[Recorded().messages.size() - 2].text, c.message) << c.name;
    EXPECT_EQ(Recorded().messages.back().text, msg::kCannotLoad) << c.name;
    EXPECT_TRUE(SnapshotStore() == before) << c.name;
  }
}

// Revert reads the saved version twice, to check it and to load it; a file of unknown type
// asks its question once, and both reads go by the answer.
class MacRevertTest : public DialogFileTest {};

TEST_F(MacRevertTest, AnUnknownTypeIsAskedAboutOnce) {
  const std::vector<std::uint8_t> mac = MacScene(false);
  Put("A.SOL", std::string(mac.begin(), mac.end()));
  // The revert itself is confirmed in both rounds; only the answer about the file type differs.
  for (int answer : {kAnswerOk, kAnswerCancel}) {
    SCOPED_TRACE(answer);
    ResetMessageBoxes();
    FreshStore();
    BuildCube("Mine", 0);
    BuildCube("Also mine", 300);
    FileContext& c = SceneContext();
    c.untitled = false;
    c.path = Path("A.SOL");
    c.displayName = "A.SOL";
    QueueAnswer(kAnswerOk, "Revert to saved version of A.SOL?");
    QueueAnswer(answer, msg::kLoadAsMac);
    EXPECT_EQ(RevertScene(), answer == kAnswerOk ? 1 : 0);
    EXPECT_EQ(ShownMessageBoxes().size(), 2u) << "no second question, and declining is no error";
    EXPECT_TRUE(ScriptWentAsPlanned());
    // Accepting replaces the two cubes with the file's single triangle, and declining keeps both.
    EXPECT_EQ(ObjectCount(), answer == kAnswerOk ? 1 : 2);
  }
}

}  // namespace
}  // namespace volmar
