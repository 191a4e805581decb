// Lighting: the presets and what choosing one changes, the shade of a polygon under the
// lights, and the colour a shade is painted in.
#include "render/lighting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/camera.h"
#include "store/scene.h"
#include "support/store_fixture.h"
#include "support/recording_services.h"

namespace volmar {
namespace {

// Checks the path from a light preset to a painted colour: loading a preset into the shared table
// behind Lights(), computing a shade from a table, a normal, gloss and lightness, and turning that
// shade into a colour. The two calculations run from tables of cases, while the preset command is
// judged by what the recording services noted. The last fixture shades polygons held in the store,
// where the result also lands in the item key. The light table and the shade for new objects are
// shared state, so the fixtures and helpers reset them around their use.
const Vec3 kTowardViewer{0, 0, -1000};

struct PresetCase {
  int id;
  const char* name;
  std::int16_t ambient, count;
  LightSource first;
};

// Slots past a preset's count must hold the defaults, not lights left by the preset loaded before.
// Silhouette fills four slots and Opposing, next in the list, only two, so stale values would show
// in slots 2 and 3. The ids 402 and 412 lie just outside the range 403 to 411.
TEST(LightPresets, TableAndUnusedSlots) {
  const PresetCase cases[] = {
      {403, "Normal", 0, 2, {-577, -577, -577, 1200, 0}},
      {404, "Twilight", 0, 2, {577, 577, -577, 1200, 0}},
      {405, "Single Source", 0, 1, {-577, -577, -577, 1800, 0}},
      {406, "Overhead", 0, 1, {-707, 0, -707, 2000, 0}},
      {407, "Flat", 41, 4, {-577, -577, -577, 360, 0}},
      {408, "Silhouette", 1, 4, {-472, -536, 699, 1880, 0}},
      {409, "Opposing", 1, 2, {-727, -663, -117, 1880, 0}},
      {410, "Wire Frame", 5000, 4, {-577, -577, -577, 3000, 0}},
      {411, "Ambient Only", 1010, 0, {-577, -577, -577, 0, 0}},
  };
  for (const PresetCase& c : cases) {
    ASSERT_TRUE(LoadLightPreset(c.id)) << c.id;
    const LightTable& t = Lights();
    EXPECT_EQ(std::string(FindLightPreset(c.id)->name), c.name);
    EXPECT_EQ(t.ambient, c.ambient) << c.name;
    EXPECT_EQ(t.count, c.count) << c.name;
    EXPECT_EQ(t.sources[0], c.first) << c.name;
    for (int i = c.count; i < kMaxLightSources; ++i) EXPECT_EQ(t.sources[i], DefaultLightSlot(i)) << c.name << i;
  }
  EXPECT_EQ(DefaultLightSlot(7), (LightSource{0, 0, -1000, 0, 0}));
  EXPECT_FALSE(LoadLightPreset(412));
  EXPECT_EQ(FindLightPreset(402), nullptr);
}

TEST(LightPresets, WireFrameUsesFlatDirections) {
  const LightPreset* flat = FindLightPreset(kLightFlat);
  const LightPreset* wire = FindLightPreset(kLightWireFrame);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(wire->sources[i].dx, flat->sources[i].dx);
    EXPECT_EQ(wire->sources[i].dy, flat->sources[i].dy);
    EXPECT_EQ(wire->sources[i].dz, flat->sources[i].dz);
    EXPECT_EQ(wire->sources[i].intensity, 3000);
  }
}

// What the recording services were asked, in the order a preset asks it: the menu's check
// marks, the frame, the strips and the redraw.
std::vector<std::string> Calls() {
  // The recorder keeps a separate list for each kind of request, and the lists are joined here in
  // a fixed sequence. A comparison therefore proves the order within a kind, such as the menu
  // checks, and how often the others came.
  std::vector<std::string> calls;
  const RecordingServices& r = Recorded();
  for (const auto& [id, on] : r.menuChecks) calls.push_back((on ? "check " : "uncheck ") + std::to_string(id));
  for (int id : r.frames) calls.push_back("frame " + std::to_string(id));
  for (int i = 0; i < r.stripRepaints; ++i) calls.push_back("strips");
  for (bool force : r.invalidations) calls.push_back(force ? "invalidate forced" : "invalidate");
  return calls;
}

class ApplyPresetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecordedServices();
  }
  void TearDown() override {
    ResetLighting();
  }
  // Gives 12 entries, or 13 with the wire frame. The chosen id is among the nine unchecked ones,
  // so its own check has to come after them.
  static std::vector<std::string> Expected(int id, bool wire) {
    std::vector<std::string> v;
    for (int i = 403; i <= 411; ++i) v.push_back("uncheck " + std::to_string(i));
    v.push_back("check " + std::to_string(id));
    if (wire) v.push_back("frame 608");
    v.push_back("strips");
    v.push_back("invalidate");
    return v;
  }
};

TEST_F(ApplyPresetTest, ChecksItemRepaintsStripsAndInvalidates) {
  ApplyLightPreset(kLightTwilight);
  EXPECT_EQ(Calls(), Expected(kLightTwilight, false));
  EXPECT_EQ(Lights().sources[1], (LightSource{0, 707, -707, 800, 0}));
}

TEST_F(ApplyPresetTest, WireFrameSelectsTheThinFrame) {
  ApplyLightPreset(kLightWireFrame);
  EXPECT_EQ(Calls(), Expected(kLightWireFrame, true));
}

TEST_F(ApplyPresetTest, UnknownCommandChangesNothing) {
  // A copy, not a reference: a reference would follow the shared table and compare it with itself.
  LightTable before = Lights();
  ApplyLightPreset(412);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Lights(), before);
}

// Loading goes through the shared table, so the copy must be taken before ResetLighting()
// overwrites it.
LightTable PresetTable(int id) {
  LoadLightPreset(id);
  LightTable t = Lights();
  ResetLighting();
  return t;
}

LightTable OneSource(LightSource s, std::int16_t ambient = 0) {
  LightTable t;
  t.ambient = ambient;
  t.count = 1;
  t.sources[0] = s;
  return t;
}

// Lightness runs from 0 to 255 and scales the light; the expected shade is in thousandths, limited
// to 1000.
struct ShadeCase {
  const char* what;
  LightTable lights;
  Vec3 normal;
  int gloss;
  std::int32_t lightness;
  std::int32_t shade;
};

TEST(Shade, TableOfCases) {
  // With N.L = 0.96 the highlight is 2 * 0.96 * 0.96 - 1 = 0.843. Gloss 0 takes 843 / 4 = 210,
  // gloss 1 takes 843 * 843 / 1000 = 710, and gloss 15 goes on through 504 to 254. Each step
  // truncates, so other rounding changes the results.
  const LightSource focus3{0, 0, -1000, 1000, 3};
  // N = (0, 280, -960): the light's reflection toward the viewer is 843 (x1000).
  const Vec3 tilted{0, 280, -960};
  // The limit of 1000 applies after the scaling by lightness: ambient 1010 at lightness 127 gives
  // 1010 * 127 / 255 = 503, where limiting first would give 498. Ambient 32767 plus a source of
  // 1000 is 33767, too large for a signed 16-bit sum.
  const ShadeCase cases[] = {
      {"ambient only, white", PresetTable(kLightAmbientOnly), kTowardViewer, 0, 255, 1000},
      {"ambient only, lightness 127", PresetTable(kLightAmbientOnly), kTowardViewer, 0, 127, 503},
      {"black under normal light", PresetTable(kLightNormal), kTowardViewer, 0, 0, 0},
      {"normal light, lightness 127", PresetTable(kLightNormal), kTowardViewer, 0, 127, 743},
      {"wire frame lights everything", PresetTable(kLightWireFrame), Vec3{0, 0, 1000}, 0, 255, 1000},
      {"ambient 32767 is limited as a whole", OneSource({0, 0, -1000, 1000, 0}, 32767), kTowardViewer, 0, 255, 1000},
      {"source behind the polygon", PresetTable(kLightSingleSource), Vec3{0, 0, 1000}, 0, 255, 0},
      {"diffuse", OneSource({0, 0, -1000, 1000, 0}), tilted, 0, 255, 960},
      {"focused on gloss 0: a quarter", OneSource(focus3), tilted, 0, 255, 210},
      {"focused, gloss 1: squared once", OneSource(focus3), tilted, 1, 255, 710},
      {"focused, gloss 15, focus 3: squared three times", OneSource(focus3), tilted, 15, 255, 254},
      {"focused, grazing: no highlight", OneSource(focus3), Vec3{0, 800, -600}, 15, 255, 0},
      {"focused, head on", OneSource({0, 0, -1000, 1000, 1}), kTowardViewer, 0, 255, 250},
  };
  for (const ShadeCase& c : cases) {
    EXPECT_EQ(ComputeShade(c.lights, c.normal, c.gloss, c.lightness), c.shade) << c.what;
  }
}

struct ColourCase {
  std::int32_t shade;
  std::uint8_t r, g, b;
  PaintColour expected;
};

// Below shade 498 a colour is dimmed toward black, above it mixed toward white. Shade 249 is half
// of 498 and halves 255 to 127; 749 is midway from 498 to 1000 and lifts the empty channels to
// 128.
TEST(Shade, ShadeToColourKeepsHue) {
  const ColourCase cases[] = {
      {498, 255, 0, 0, {255, 0, 0}},  // the turning point paints the colour itself
      {249, 255, 0, 0, {127, 0, 0}},
      {749, 255, 0, 0, {255, 128, 128}},
      {0, 200, 100, 50, {0, 0, 0}},
      {1000, 200, 100, 50, {255, 255, 255}},
      {700, 0, 0, 0, {0, 0, 0}},
      {500, 127, 127, 127, {127, 127, 127}},
      {1000, 127, 127, 127, {255, 255, 255}},
      {498, 100, 50, 0, {255, 127, 0}},  // normalised to full intensity first
  };
  for (const ColourCase& c : cases) {
    EXPECT_EQ(ShadeToColour(c.shade, c.r, c.g, c.b), c.expected) << c.shade << " " << int{c.r};
  }
}

class ShadePolygonTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetViewState();
    // Without perspective the sign of the normal's z alone decides which polygons face the viewer.
    Views().perspective = false;
    ResetLighting();
  }
  void TearDown() override {
    NewObjectShade() = Shade{};
    StoreTest::TearDown();
  }
};

TEST_F(ShadePolygonTest, WritesShadeOrHiddenMarkIntoTheKey) {
  NewObjectShade() = Shade{255, 255, 255, 0};
  // Winding alone separates front from back: seen from the middle vertex, (0, 1000, 0) x (1000, 0,
  // 0) points to -z, toward the viewer. Swapping the outer vertices turns it away.
  int front = ViewPolygon({{0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
  int back = ViewPolygon({{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}});
  NewObjectShade() = Shade{100, 50, 0, 0};
  int dim = ViewPolygon({{0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}});
  EXPECT_EQ(PolygonLightness(dim), 50);
  ApplyLightPreset(kLightAmbientOnly);  // no hooks installed: only the table changes
  EXPECT_EQ(ShadePolygon(front), 1000);
  EXPECT_EQ(ItemKey(front), 1000);
  // Hidden needs a mark of its own, because 0 is a valid shade for a polygon that gets no light.
  EXPECT_EQ(ShadePolygon(back), -1);
  EXPECT_EQ(ItemKey(back), -1);
  EXPECT_EQ(ShadePolygon(dim), 1010 * 50 / 255);
}

TEST_F(ShadePolygonTest, GlossComesFromTheKindByte) {
  NewObjectShade() = Shade{255, 255, 255, 15};
  // Edges (0, 960, 280) and (1000, 0, 0) from the middle vertex: the normal is about
  // (0, 280, -960), whose highlight term is 843.
  int shiny = ViewPolygon({{0, 960, 280}, {0, 0, 0}, {1000, 0, 0}});
  // An empty table leaves no ambient light or other source to add to the result, so the 254 comes
  // from the stored gloss of 15 alone.
  Lights() = LightTable{};
  Lights().count = 1;
  Lights().sources[0] = LightSource{0, 0, -1000, 1000, 3};
  EXPECT_EQ(ShadePolygon(shiny), 254);
}

}  // namespace
}  // namespace volmar
