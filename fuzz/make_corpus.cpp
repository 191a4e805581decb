// Writes the fuzzers' seed corpus with the program's own writer: native scenes, the same
// scenes laid out as Macintosh files with and without the MacBinary wrapper, and block-font
// letters behind the text target's choice bytes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/scene_settings.h"
#include "files/solid_file.h"
#include "files/stream.h"
#include "kernel/bytes.h"
#include "modelling/block_font.h"
#include "platform/memory.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/recording_services.h"

namespace volmar {
namespace {

// Builds small scenes in the store and saves each in three forms: native, Macintosh and wrapped
// Macintosh. Native and Mac both read whatever the store holds at that moment, so a scene is
// built, saved three times and only then destroyed. The letters follow the same path in native
// form only, with choice bytes put in front. These settings are shared: main fills them before the
// first scene, and Mac copies them into its header.
SceneFileSettings g_settings;

void Clone(int objectId) {
  int list = ObjectList(objectId);
  AppendObjectRecord();
  // The new record points at the list of the existing object, so the polygons are shared and not
  // copied; only the transform differs.
  SetRecordLink(LastItemId(), static_cast<std::int16_t>(list));
  Transform t;
  t.t[1] = 400;
  SetRecordTransform(LastItemId(), t);
  AppendObjectRecord();
  AddToScene(LastItemId());
}

// A partition-tree object: one ordering of its polygons and the two arrays of the fixing.
void FixedObject() {
  int first = PointCount();
  for (int i = 0; i < 4; ++i) AppendPoint({static_cast<std::int16_t>(i * 30), static_cast<std::int16_t>(i % 2 * 50), 0});
  std::vector<std::int16_t> ids;
  for (int k = 0; k < 2; ++k) {
    // The two triangles overlap along an edge: with first = 0 they are 0, 1, 2 and 1, 2, 3.
    std::int16_t v[3] = {static_cast<std::int16_t>(first + k), static_cast<std::int16_t>(first + k + 1),
                         static_cast<std::int16_t>(first + k + 2)};
    AppendPolygon(v, 6);
    ids.push_back(static_cast<std::int16_t>(LastItemId()));
  }
  AppendText("Fixed");
  // A 12-byte header, then three 16-bit arrays with one entry per polygon. For two polygons that
  // is 24 bytes: the ids go to bytes 12 to 15, and the other two arrays, bytes 16 to 23, stay
  // zero. Bytes 8 and 10 hold the first and last point index.
  std::vector<std::uint8_t> list(12 + 6 * ids.size(), 0);
  PutLE16(&list[0], static_cast<std::int32_t>(ids.size()));
  PutLE16(&list[8], first);
  PutLE16(&list[10], PointCount() - 1);
  for (std::size_t i = 0; i < ids.size(); ++i) PutLE16(&list[12 + 2 * i], ids[i]);
  AppendItemCopy(list.data(), static_cast<std::uint32_t>(list.size()), kFixedPolygonList, 0, 0, 0);
  AppendObjectRecord();
  AppendObjectRecord();
  AddToScene(LastItemId());
}

void OddTitle() {
  // A zero inside the text and none at its end, so the length of 5 must be passed: a search for
  // the terminator would stop after three letters.
  const std::uint8_t text[5] = {'O', 'd', 'd', 0, 'x'};
  AppendItemCopy(text, 5, kText, 0, 0, 0);
}

std::vector<std::uint8_t> Native() {
  MemoryStream m;
  WriteSolidFile(m);
  return m.Bytes();
}

void PutRecordBE(std::uint8_t* to, const std::uint8_t* from) {
  std::int16_t w[17];
  for (int i = 0; i < 17; ++i) w[i] = GetLE16(from + 2 * i);
  std::int16_t out[17];
  for (int i = 0; i < 17; ++i) out[i] = w[i];
  // Words 4 to 12 are a 3 x 3 matrix whose rows and columns change places: word 5 takes word 7 and
  // word 7 takes word 5. The words before and after it keep their positions.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[4 + r * 3 + c] = w[4 + c * 3 + r];
  for (int i = 0; i < 17; ++i) PutBE16(to + 2 * i, out[i]);
}

// The current store in the Macintosh layout.
std::vector<std::uint8_t> Mac(bool wrapped) {
  std::uint32_t m = ItemCount(), points = PointCount(), data = ItemEnd(LastItemId());
  // The parts follow one another: a 60-byte header, points of 6 bytes, directory entries of 8, the
  // item data and a 28-byte tail. With 8 points and 10 items, t is 108 and e is 188.
  std::uint32_t p = 60, t = p + 6 * points, e = t + 8 * m, s = e + data;
  std::vector<std::uint8_t> f(s + 28, 0);
  PutBE16(&f[4], g_settings.eyeDistance);
  PutBEU32(&f[8], p);
  PutBEU32(&f[12], t);
  PutBEU32(&f[16], e);
  PutBEU32(&f[20], s);
  // The header holds scaled values: an ambient of 400 is stored as 80, and a light intensity of
  // 1200 as 120.
  PutBE16(&f[24], g_settings.ambient / 5);
  PutBE16(&f[26], g_settings.lightCount < 4 ? g_settings.lightCount : 4);
  // All four slots are written whatever the light count; at 8 bytes each from offset 28 they end
  // exactly at 60, where the points begin.
  for (int i = 0; i < 4; ++i) {
    const FileLight& l = g_settings.lights[i];
    const std::int16_t w[4] = {l.dx, l.dy, l.dz, static_cast<std::int16_t>(l.intensity / 10)};
    for (int k = 0; k < 4; ++k) PutBE16(&f[28 + 8 * i + 2 * k], w[k]);
  }
  for (std::uint32_t i = 0; i < points; ++i) {
    Vec3 v = GetModelPoint(static_cast<std::uint16_t>(i));
    PutBE16(&f[p + 6 * i], v.x);
    PutBE16(&f[p + 6 * i + 2], v.y);
    PutBE16(&f[p + 6 * i + 4], v.z);
  }
  for (std::uint32_t k = 0; k < m; ++k) {
    ItemEntry en = ReadEntry(static_cast<int>(k));
    std::uint32_t size = ItemSize(static_cast<int>(k));
    std::uint8_t* r = &f[t + 8 * k];
    PutBEU32(r, en.endOffset);
    r[4] = en.kindByte;
    r[5] = en.red;
    PutBE16(r + 6, static_cast<std::int32_t>(size));
    // End offsets count back from the end of the data, so an item with end offset 40 starts 40
    // bytes before s, and later items lie at lower addresses.
    std::uint8_t* to = &f[s - en.endOffset];
    const std::uint8_t* from = ItemData(static_cast<int>(k));
    // Text and deleted items are copied byte for byte, since swapping pairs would scramble the
    // letters. Object records also need their matrix turned; everything else is a run of 16-bit
    // words.
    if (en.kindByte == kText || en.kindByte == kDeletedByte)
      std::copy(from, from + size, to);
    else if (en.kindByte == kObjectRecord)
      PutRecordBE(to, from);
    else
      for (std::uint32_t i = 0; i + 1 < size; i += 2) PutBE16(to + i, GetLE16(from + i));
  }
  std::uint8_t* v = &f[s];
  v[0] = 0x0F;
  v[12] = 0xFF;
  PutBE16(v + 20, 33);
  PutBE16(v + 22, -54);
  PutBE16(v + 24, 1);
  v[26] = 1;
  v[27] = 1;
  if (!wrapped) return f;
  // MacBinary puts a 128-byte header before the file, with the type at offset 65 and the creator
  // at 69.
  std::vector<std::uint8_t> w(128, 0);
  std::copy_n("KW7SKW7T", 8, w.begin() + 65);
  w.insert(w.end(), f.begin(), f.end());
  return w;
}

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The directories must exist beforehand, since fopen does not create them; a file that cannot be
  // opened is skipped.
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

struct Scene {
  const char* name;
  void (*build)();
};

const Scene kScenes[] = {
    {"empty", [] {}},
    {"cube", [] { CreateCube(); }},
    {"clones", [] {
       CreateCube();
       // Taken before the wedge is made, because LastItemId then moves on to the wedge.
       int cube = LastItemId();
       CreateWedge();
       Clone(cube);
     }},
    {"sphere", [] { CreateSphere(2); }},
    {"mixed", [] {
       CreateWedge();
       FixedObject();
       OddTitle();
       CreateSphere(1);
     }},
};

}  // namespace
}  // namespace volmar

int main(int argc, char** argv) {
  using namespace volmar;
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_corpus <solid dir> <mac dir> <text dir>\n");
    return 2;
  }
  g_settings.eyeDistance = 3000;
  g_settings.ambient = 400;
  g_settings.lightCount = 2;
  g_settings.lights[0] = {-577, -577, -577, 1200, 0};
  g_settings.lights[1] = {0, 0, -1000, 800, 2};
  g_settings.frameSetting = -3;
  g_settings.zoom = 120;
  // Gives the recording services the same settings that Mac reads from g_settings.
  Recorded().sceneSettings = g_settings;
  for (const Scene& sc : kScenes) {
    ResetMemory();
    if (CreateStore() != 0) return 1;
    sc.build();
    std::string name = sc.name;
    Save(std::string(argv[1]) + "/" + name + ".SOL", Native());
    Save(std::string(argv[2]) + "/" + name + ".bin", Mac(true));
    Save(std::string(argv[2]) + "/" + name + ".mac", Mac(false));
    DestroyStore();
  }
  // Text: the number of letters less one, four letters, width, depth, letter spacing (16-bit
  // each, little-endian, offset as the target reads them), then italic, angle and scale.
  const std::vector<std::uint8_t> choices[] = {
      {0, 'A' - 33, 0, 0, 0, 150, 0, 150, 0, 132, 3, 0},
      {3, 'b' - 33, 8, '1' - 33, 'A' - 33, 50, 0, 250, 0, 0, 0, 41},
  };
  // Runs on across both characters, so 'A' gives letter0 and letter1, and '1' gives letter2 and
  // letter3.
  int n = 0;
  for (char c : {'A', '1'}) {
    ResetMemory();
    if (CreateStore() != 0 || BuildBlockCharacter(c) != 0) return 1;
    std::vector<std::uint8_t> letter = Native();
    for (const std::vector<std::uint8_t>& pick : choices) {
      std::vector<std::uint8_t> bytes = pick;
      bytes.insert(bytes.end(), letter.begin(), letter.end());
      Save(std::string(argv[3]) + "/letter" + std::to_string(n++) + ".bin", bytes);
    }
    DestroyStore();
  }
  return 0;
}
