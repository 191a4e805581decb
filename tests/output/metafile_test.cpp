// The metafile and PIC pictures: the placeable header and its checksum, the records of a
// cube's frame played back against what the painter paints, the PIC records, the settings
// put back after every job, and the metafile read by libwmf where the machine has it.
#include "output/metafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "output/output_fixture.h"
#include "kernel/transform.h"
#include "output/metafile_surface.h"
#include "output/pic.h"
#include "platform/recording_surface.h"
#include "store/primitives.h"
#include "support/render_fixture.h"

namespace volmar {
namespace {

// Bytes that the metafile and PIC writers produce are decoded again and compared with fixed values
// or with the calls the painter makes on a RecordingSurface. ParseRecords and ParsePic split the
// bytes into records; Play then runs metafile records as a player would, with object slots, and
// yields polygons that can be set beside the painted ones. The fixtures fill a request and a job
// for a square view. Frame, Drawing, Views and Shown are shared state, so a reference painting is
// followed by a reset, and the settings test compares against copies taken before its jobs.
struct MetaRecord {
  std::uint16_t function = 0;
  // Parameters in file order. For rectangle calls that is the reverse of the GDI argument order:
  // bottom, right, top, left.
  std::vector<std::int16_t> words;
};

// The records of a metafile (after its 18-byte header), the end record included.
std::vector<MetaRecord> ParseRecords(const std::vector<std::uint8_t>& b, std::size_t from) {
  std::vector<MetaRecord> out;
  // A whole file is parsed from behind its placeable header; the bytes RecordMetafile returns
  // carry none and are parsed from 0.
  std::size_t at = from + kMetaHeaderBytes;
  // Six bytes are the smallest record, a 32-bit size and a 16-bit function, so a shorter rest ends
  // the loop.
  while (at + 6 <= b.size()) {
    // The size counts 16-bit words and includes the three words of size and function. A record of
    // size 8 therefore has five parameters, words 3 to 7.
    const std::uint32_t size = GetLEU32(&b[at]);
    MetaRecord r;
    r.function = GetLEU16(&b[at + 4]);
    for (std::uint32_t i = 3; i < size; ++i) r.words.push_back(GetLE16(&b[at + 2 * i]));
    out.push_back(r);
    // A size below three does not even cover the record's own head, and 0 would read the same
    // place forever. The record is kept, so a caller still sees where parsing stopped.
    if (size < 3) break;
    at += 2 * size;
  }
  return out;
}

// The low word holds red and green, the high word blue: words 5130 (10 | 20 << 8) and 30 give
// Rgb(10, 20, 30). The cast to uint16_t matters for a green of 128 or more, where the word is
// negative and sign extension would overwrite the blue.
Colour ColourOf(std::int16_t low, std::int16_t high) {
  return static_cast<Colour>(static_cast<std::uint16_t>(low)) | (static_cast<Colour>(high & 0xFF) << 16);
}

// What a metafile player has selected, and the polygons it drew with it.
struct PlayedPolygon {
  std::vector<Point> points;
  Colour brushColour = 0;
  // Taken from the objects selected when the polygon was drawn; both stay false if nothing was
  // selected by then.
  bool brushNull = false, penNull = false;
};
// Follows create, select, delete and polygon records and passes over the others, so the result
// shows which pen and brush were in force at each polygon.
std::vector<PlayedPolygon> Play(const std::vector<MetaRecord>& records) {
  std::map<int, MetaRecord> objects;
  int nextFree = 0;
  MetaRecord pen, brush;
  std::vector<PlayedPolygon> out;
  for (const MetaRecord& r : records) {
    // A create record carries no slot number. Player and writer agree on it only because both take
    // the lowest free slot: the first object gets 0, the second 1, and a deleted slot is filled
    // again first.
    if (r.function == kMetaCreatePenIndirect || r.function == kMetaCreateBrushIndirect) {
      while (objects.count(nextFree)) ++nextFree;
      objects[nextFree] = r;
      // The next search starts from the bottom again, otherwise slots freed by a delete record
      // would be missed.
      nextFree = 0;
    } else if (r.function == kMetaSelectObject) {
      EXPECT_TRUE(objects.count(r.words[0])) << "selects a slot that holds nothing";
      // The expectation above does not stop the player. For an empty slot, operator[] makes a
      // record without words, which is taken as a brush and later read as white.
      const MetaRecord& o = objects[r.words[0]];
      (o.function == kMetaCreatePenIndirect ? pen : brush) = o;
    } else if (r.function == kMetaDeleteObject) {
      // The selected pen and brush are copies, so deleting an object that is still selected does
      // not change the polygons that follow.
      objects.erase(r.words[0]);
    } else if (r.function == kMetaPolygon) {
      PlayedPolygon p;
      // Word 0 is the point count, and point i stands in words 1 + 2i and 2 + 2i as x then y;
      // unlike rectangles, points are not stored in reverse.
      for (int i = 0; i < r.words[0]; ++i) p.points.push_back({r.words[1 + 2 * i], r.words[2 + 2 * i]});
      // Word 0 of a brush is its style, where 1 is the null brush; for a pen, 5 is the null pen.
      // An empty word list means that none was selected, which is not the same as a null object.
      p.brushNull = !brush.words.empty() && brush.words[0] == 1;
      p.brushColour = brush.words.empty() ? kWhite : ColourOf(brush.words[1], brush.words[2]);
      p.penNull = !pen.words.empty() && pen.words[0] == 5;
      out.push_back(p);
    }
  }
  return out;
}

class MetafileTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // The vertical edges stand the other way round than in the reference painting's Rect{0, 0,
    // kMetafileUnits, kMetafileUnits}. Both view rectangles are set alike, so the view equals its
    // base.
    Views().cameraBaseRect = Views().cameraRect = Rect{0, kSceneUnits, kSceneUnits, 0};
    // Equal sides leave no margin in the picture; the margin test replaces these two values.
    request.clientWidth = request.clientHeight = 400;
    request.screen = DeviceCaps{800, 800, 200, 200};
  }

  MetafileRequest request;
};

// ---- Metafile ----

TEST_F(MetafileTest, PlaceableHeaderAndChecksumAreExact) {
  std::uint8_t h[kPlaceableHeaderBytes];
  EncodePlaceableHeader(h);
  // Little-endian fields: the key 0x9AC6CDD7, a zero handle, the box 0, 0, 5000, 5000, then 1000
  // units to the inch, a zero reserved field and the checksum 0x54F9. The picture is thus five
  // inches square.
  const std::vector<std::uint8_t> expected = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x88, 0x13,
                                              0x88, 0x13, 0xE8, 0x03, 0, 0, 0, 0, 0xF9, 0x54};
  EXPECT_EQ(std::vector<std::uint8_t>(h, h + kPlaceableHeaderBytes), expected);
  // The checksum is the exclusive or of the ten words before it. The two 5000s cancel, leaving
  // 0xCDD7 ^ 0x9AC6 ^ 0x03E8 = 0x54F9.
  std::uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= GetLEU16(h + i);
  EXPECT_EQ(GetLEU16(h + 20), sum);
}

// An empty scene on a square scene area: the whole file, record by record.
TEST_F(MetafileTest, EmptyPictureIsExact) {
  // Three different components, so that swapped colour bytes would show in the brush record.
  Drawing().backgroundColour = Rgb(10, 20, 30);
  MemoryStream f;
  ASSERT_EQ(WriteMetafile(f, request), 1);
  const std::vector<std::uint8_t>& b = f.Bytes();
  // The reads through m below need both headers to be there, hence an assertion that ends the
  // test.
  ASSERT_GT(b.size(), kPlaceableHeaderBytes + kMetaHeaderBytes);
  const std::uint8_t* m = b.data() + kPlaceableHeaderBytes;
  // The standard header: type 1, a header of nine words, version 0x0300. The file size at offset 6
  // is in words and leaves the placeable header out, hence the doubling and the subtraction.
  EXPECT_EQ(GetLEU16(m), 1);
  EXPECT_EQ(GetLEU16(m + 2), 9);
  EXPECT_EQ(GetLEU16(m + 4), 0x0300);
  EXPECT_EQ(GetLEU32(m + 6) * 2, b.size() - kPlaceableHeaderBytes);
  EXPECT_EQ(GetLEU16(m + 10), 2);  // pen and brush slots
  EXPECT_EQ(GetLEU32(m + 12), 8u);  // CreatePenIndirect is the longest record
  const std::vector<MetaRecord> r = ParseRecords(b, kPlaceableHeaderBytes);
  struct Expected {
    std::uint16_t function;
    std::vector<std::int16_t> words;
  };
  // The order is part of the check: the pen is created first and takes slot 0, the brush slot 1,
  // which is what the two select records name. The brush words are style, red with green, blue and
  // hatch.
  const std::vector<Expected> expected = {
      {kMetaSetMapMode, {8}},
      {kMetaSetWindowOrg, {0, 0}},
      {kMetaSetWindowExt, {5000, 5000}},
      {kMetaSetPolyFillMode, {1}},
      {kMetaSetBkMode, {2}},
      {kMetaCreatePenIndirect, {5, 0, 0, 0, 0}},
      {kMetaSelectObject, {0}},
      {kMetaCreateBrushIndirect, {0, 10 | (20 << 8), 30, 0}},
      {kMetaSelectObject, {1}},
      {kMetaRectangle, {5000, 5000, 0, 0}},  // m = 0 for a square area
      {kMetaIntersectClipRect, {5000, 5000, 0, 0}},
      {kMetaEof, {}},
  };
  ASSERT_EQ(r.size(), expected.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].function, expected[i].function);
    EXPECT_EQ(r[i].words, expected[i].words);
  }
}

TEST_F(MetafileTest, MarginsFollowTheSceneAreaShape) {
  struct Case {
    std::int32_t w, h;
    std::vector<std::int16_t> clip;  // bottom, right, top, left
  };
  // The longer side fills the 5000 units and the shorter is centred. For 400 x 800 the width is
  // 5000 * 400 / 800 = 2500, which leaves 1250 on either side and puts the edges at 1250 and 3750.
  for (const Case& c : {Case{400, 800, {5000, 3750, 0, 1250}}, Case{800, 400, {3750, 5000, 1250, 0}}}) {
    request.clientWidth = c.w;
    request.clientHeight = c.h;
    const std::optional<std::vector<std::uint8_t>> m = RecordMetafile(request);
    ASSERT_TRUE(m);
    // Stays empty if no clip record is found, and the comparison then fails.
    std::vector<std::int16_t> clip;
    for (const MetaRecord& r : ParseRecords(*m, 0))
      if (r.function == kMetaIntersectClipRect) clip = r.words;
    EXPECT_EQ(clip, c.clip) << c.w << " x " << c.h;
  }
}

// Each cube face: its own solid brush selected, the null pen, the painter's points.
TEST_F(MetafileTest, CubeFacesAreRecordedWithTheirBrushes) {
  MakeTurnedCube();
  RecordingSurface reference;
  // The painter is called directly here, so the test raises the flags itself; they are cleared
  // again below, lest the recording start from the reference's state.
  Frame().outputActive = Frame().metafileRecording = true;
  // Painted into the metafile's own square, so that the recorded points can be compared without
  // any scaling.
  PaintCameraView(reference, Rect{0, 0, kMetafileUnits, kMetafileUnits});
  ResetDrawing();
  Frame() = FrameState{};

  Frame().metafileRecording = true;
  const std::optional<std::vector<std::uint8_t>> m = RecordMetafile(request);
  ASSERT_TRUE(m);
  const std::vector<PlayedPolygon> played = Play(ParseRecords(*m, 0));
  std::vector<const DrawCall*> painted;
  for (const DrawCall& c : reference.Calls())
    if (c.kind == CallKind::Polygon) painted.push_back(&c);
  // Without this, two empty lists would agree and the test would prove nothing.
  ASSERT_FALSE(painted.empty());
  ASSERT_EQ(played.size(), painted.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].points, painted[i]->points);
    EXPECT_FALSE(played[i].brushNull);
    EXPECT_EQ(played[i].brushColour, painted[i]->brush.colour);
    EXPECT_TRUE(played[i].penNull);
  }
}

// Cubes are added until the estimate first passes the limit, so the test holds whatever one cube
// counts for. The refusal comes before the first byte, and its message has an empty caption, hence
// the leading colon.
TEST_F(MetafileTest, TooLargeSceneIsRefusedBeforeRecording) {
  while (MetafileSizeEstimate() <= kMetafileSizeLimit) ASSERT_EQ(CreateCube(), 0);
  MemoryStream f;
  EXPECT_EQ(WriteMetafile(f, request), 0);
  EXPECT_EQ(f.Size(), 0u);
  EXPECT_EQ(Shown(), std::vector<std::string>{": MetaFile too large to save"});
}

// ---- PIC ----

struct PicRecord {
  std::uint8_t type = 0;
  std::vector<std::uint8_t> data;
};
// Records in order; a polygon's point record (length byte or 255 and a 32-bit length, type 6)
// is returned as its own record.
std::vector<PicRecord> ParsePic(const std::vector<std::uint8_t>& b) {
  std::vector<PicRecord> out;
  std::size_t at = 0;
  // A length byte of 255 is an ordinary length elsewhere; it announces a 32-bit length just for
  // the record that follows a type 7.
  bool pointsNext = false;
  while (at + 2 <= b.size()) {
    // The length covers the data alone, without the head, and stands before the type.
    std::uint32_t length = b[at];
    std::size_t head = 2;
    if (pointsNext && length == 255) {
      length = GetLEU32(&b[at + 1]);
      // One byte of 255, four of length and one of type. The type is the last byte of the head in
      // both forms, so the next lines serve both.
      head = 6;
    }
    PicRecord r;
    r.type = b[at + head - 1];
    r.data.assign(b.begin() + static_cast<long>(at + head), b.begin() + static_cast<long>(at + head + length));
    pointsNext = r.type == 7;
    out.push_back(r);
    at += head + length;
  }
  return out;
}

class PicTest : public MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    job.viewRect = Views().cameraBaseRect;
  }
  PicJob job;
};

TEST_F(PicTest, OpeningRecordsAndOnePolygon) {
  MakeTurnedCube();
  Drawing().backgroundColour = Rgb(1, 2, 3);
  Drawing().frameSetting = 3;
  Drawing().outlineColour = Rgb(7, 8, 9);
  MemoryStream f;
  ASSERT_EQ(WritePicFile(f, job), 1);
  const std::vector<PicRecord> r = ParsePic(f.Bytes());
  ASSERT_GE(r.size(), 13u);
  // Three records back to back: type 255 with one byte, type 3 with four, and type 1 with the
  // background colour 1, 2, 3 and a zero.
  const std::vector<std::uint8_t> opening = {
      1, 255, 1,  4, 3, 6, 0, 1, 0,  4, 1, 1, 2, 3, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(f.Bytes().begin(), f.Bytes().begin() + 15), opening);
  EXPECT_EQ(r[3].type, 2);
  // The explicit length 7 keeps the closing zero in the string; the name sits in a field of 32
  // bytes.
  EXPECT_EQ(std::string(r[3].data.begin(), r[3].data.begin() + 7), std::string("System\0", 7));
  EXPECT_EQ(r[3].data.size(), 32u);
  // After two single bytes come little-endian words: 224, 1 is 480, 0, 15 is 3840 and 192, 18 is
  // 4800. The next record's 3840 is the side of the square that X and Y below scale to.
  const std::vector<std::uint8_t> settings = {0, 1, 0, 0, 0, 0, 224, 1, 0, 15, 30, 0, 1, 0, 224, 1, 224, 1, 192, 18, 30, 0};
  EXPECT_EQ(r[5].type, 15);
  EXPECT_EQ(r[5].data, settings);
  EXPECT_EQ(r[6].data, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 15, 0, 15}));
  EXPECT_EQ(r[8].type, 5);
  EXPECT_EQ(r[8].data, (std::vector<std::uint8_t>{0, 0, 6, 0}));  // the cube's six polygons
  EXPECT_EQ(r[10].type, 17);
  EXPECT_EQ(r.back().type, 254);
  EXPECT_TRUE(r.back().data.empty());

  // The first polygon against the painter's first polygon.
  RecordingSurface reference;
  Frame().outputActive = true;
  PaintCameraView(reference, Views().cameraRect);
  Frame() = FrameState{};
  const DrawCall* first = nullptr;
  for (const DrawCall& c : reference.Calls())
    if (c.kind == CallKind::Polygon && !first) first = &c;
  ASSERT_NE(first, nullptr);
  // Records 0 to 10 open the file, so the first polygon is record 11 and its points are record 12.
  const PicRecord& h = r[11];
  const PicRecord& pts = r[12];
  ASSERT_EQ(h.type, 7);
  ASSERT_EQ(h.data.size(), 55u);
  ASSERT_EQ(pts.type, 6);
  // 1200 scene units become 3840 picture units, and Y turns the axis over: Y(1200) is 0 and Y(0)
  // is 3840. The painter's largest y is therefore the polygon's top edge.
  const auto X = [](std::int32_t x) { return x * 3840 / 1200; };
  const auto Y = [](std::int32_t y) { return (1200 - y) * 3840 / 1200; };
  std::int32_t minX = 99999, maxX = -99999, minY = 99999, maxY = -99999;
  for (Point p : first->points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const std::uint8_t* d = h.data.data();
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], 8);  // Frame Med
  EXPECT_EQ(GetLE16(d + 2), X(minX));
  EXPECT_EQ(GetLE16(d + 4), Y(maxY));
  EXPECT_EQ(GetLE16(d + 6), X(minX));
  EXPECT_EQ(GetLE16(d + 8), Y(maxY));
  EXPECT_EQ(GetLE16(d + 10), X(maxX));
  EXPECT_EQ(GetLE16(d + 12), Y(minY));
  EXPECT_EQ(std::vector<std::uint8_t>(d + 20, d + 24), (std::vector<std::uint8_t>{7, 8, 9, 0}));
  EXPECT_EQ(d[34], 64);
  const Colour fill = first->brush.colour;
  EXPECT_EQ(std::vector<std::uint8_t>(d + 35, d + 39),
            (std::vector<std::uint8_t>{RedOf(fill), GreenOf(fill), BlueOf(fill), 0}));
  ASSERT_EQ(GetLE16(d + 41), static_cast<std::int16_t>(first->points.size()));
  ASSERT_EQ(pts.data.size(), 4 * first->points.size());
  for (std::size_t i = 0; i < first->points.size(); ++i) {
    // Points are relative to the top left corner, and both ends are scaled before the subtraction.
    // The order matters because of truncation: X(5) - X(4) is 16 - 12 = 4, while X(1) is 3.
    EXPECT_EQ(GetLE16(&pts.data[4 * i]), X(first->points[i].x) - X(minX));
    EXPECT_EQ(GetLE16(&pts.data[4 * i + 2]), Y(first->points[i].y) - Y(maxY));
  }
}

// Polygons handed to the hook while the scene area repaints.
std::vector<std::vector<Point>>& Handed() {
  // RepaintHanded takes no argument, so its polygons reach it through this list. It outlives a
  // test, and the tests using it assign the whole list first.
  static std::vector<std::vector<Point>> polygons;
  return polygons;
}
// Stands in for the painter and may run only while a job has Frame().output set. A false answer
// from the hook ends the repaint, which is how a job stops early.
void RepaintHanded() {
  for (const std::vector<Point>& p : Handed())
    if (!Frame().output->polygonPainted(p.data(), static_cast<int>(p.size()), Rgb(50, 60, 70), Extent{})) return;
}

// From two points on, a ring has both width and height, unlike the flat shapes that the writer
// leaves out.
std::vector<Point> Ring(int n) {
  std::vector<Point> p;
  for (int i = 0; i < n; ++i) p.push_back({100 + (i % 7) * 10, 100 + i * 3});
  return p;
}

TEST_F(PicTest, PointRecordLengthsAndLinesLeftOut) {
  job.repaint = RepaintHanded;
  // At four bytes a point, 63 points make 252 bytes and fit a length byte, while 64 make 256 and
  // need the long form. The last two shapes have no height or no width and must yield no records.
  Handed() = {Ring(63), Ring(64), {{10, 10}, {50, 10}, {90, 10}}, {{10, 10}, {10, 90}}};
  MemoryStream f;
  ASSERT_EQ(WritePicFile(f, job), 1);
  const std::vector<PicRecord> r = ParsePic(f.Bytes());
  ASSERT_EQ(r.size(), 11u + 4u + 1u);  // opening, two polygons with their points, end
  EXPECT_EQ(r[12].data.size(), 252u);
  EXPECT_EQ(r[14].data.size(), 256u);
  const std::size_t at = f.Bytes().size() - 2 - 256 - 6;  // the 64-point record's head, before the end record
  // 255 announces the long form, 0, 1, 0, 0 is 256 in little-endian order, and 6 is the type.
  EXPECT_EQ(std::vector<std::uint8_t>(f.Bytes().begin() + static_cast<long>(at), f.Bytes().begin() + static_cast<long>(at) + 6),
            (std::vector<std::uint8_t>{255, 0, 1, 0, 0, 6}));
}

TEST_F(PicTest, StyleFollowsFrameAndMode) {
  job.repaint = RepaintHanded;
  Handed() = {Ring(4)};
  struct Case {
    int mode;
    std::int16_t frame;
    std::uint8_t style, flag;
  };
  // The sign of the frame does not change the style, as 5 and -5 both give 16. In lines-only mode
  // style and flag are 0 even with a frame of 5.
  for (const Case& c : {Case{kSolidShading, 0, 5, 64}, Case{kSolidShading, 1, 0, 64}, Case{kSolidShading, 3, 8, 64},
                        Case{kSolidShading, 5, 16, 64}, Case{kSolidShading, -5, 16, 64}, Case{kLinesOnly, 5, 0, 0}}) {
    Drawing().drawMode = c.mode;
    Drawing().frameSetting = c.frame;
    MemoryStream f;
    ASSERT_EQ(WritePicFile(f, job), 1);
    const std::vector<PicRecord> r = ParsePic(f.Bytes());
    ASSERT_EQ(r[11].type, 7);
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", frame " << c.frame);
    EXPECT_EQ(r[11].data[1], c.style);
    EXPECT_EQ(r[11].data[34], c.flag);
    // The pen is the polygon's colour for a negative frame, else the outline colour.
    EXPECT_EQ(r[11].data[20], c.frame < 0 ? 50 : 0);
  }
}

// ---- Every job puts its settings back ----

TEST_F(MetafileTest, SettingsAreRestoredAfterEveryJob) {
  MakeTurnedCube();
  Drawing().frameSetting = 5;
  Drawing().redrawPending = false;
  Frame().collectExtents = true;
  // Copies, because the jobs work on the same objects that Frame() and Drawing() return.
  const FrameState frameBefore = Frame();
  const DrawSettings drawingBefore = Drawing();
  auto expectSame = [&] {
    EXPECT_EQ(Frame().outputActive, frameBefore.outputActive);
    EXPECT_EQ(Frame().collectExtents, frameBefore.collectExtents);
    EXPECT_EQ(Frame().metafileRecording, frameBefore.metafileRecording);
    EXPECT_EQ(Frame().output, frameBefore.output);
    EXPECT_EQ(Drawing().frameSetting, drawingBefore.frameSetting);
    EXPECT_EQ(Drawing().redrawPending, drawingBefore.redrawPending);
  };
  PicJob pic;
  pic.viewRect = Views().cameraBaseRect;
  // No failure, a failure at the very first write, and one after part of the output is out.
  for (long failAt : {-1L, 0L, 100L}) {
    SCOPED_TRACE(failAt);
    Shown().clear();
    MemoryStream wmf, picFile;
    wmf.failWritesAfter = picFile.failWritesAfter = failAt;
    EXPECT_EQ(WriteMetafile(wmf, request), failAt < 0 ? 1 : 0);
    expectSame();
    EXPECT_EQ(WritePicFile(picFile, pic), failAt < 0 ? 1 : 0);
    expectSame();
    // Two equal messages, one from each writer: a failed write must be reported once per job.
    const std::vector<std::string> failed(2, "File Error: Could not write file");
    EXPECT_EQ(Shown(), failAt < 0 ? std::vector<std::string>{} : failed);
  }
}

// ---- A reader of metafiles ----

TEST_F(MetafileTest, LibwmfReadsTheMetafile) {
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
  MakeTurnedCube();
  Drawing().backgroundColour = Rgb(0, 0, 128);
  MemoryStream f;
  ASSERT_EQ(WriteMetafile(f, request), 1);
  // The process number keeps test runs at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("volmar-wmf-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path wmf = dir / "cube.wmf", svg = dir / "cube.svg";
  SaveStream(f, wmf);
  const std::string command = "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t polygons = 0;
  for (std::size_t at = text.find("<polygon"); at != std::string::npos; at = text.find("<polygon", at + 1)) ++polygons;
  // A cube can turn at most three faces towards the viewer, so a reader that understood the file
  // gives at least these.
  EXPECT_GE(polygons, 3u) << text.substr(0, 2000);
  // The checks since the directory was made are expectations, which do not return, so a failure
  // still gets here.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volmar
