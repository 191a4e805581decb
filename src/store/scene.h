// Scene structure on the item heap: polygons, titles, polygon lists, object records and the
// scene list, and the operations that create and read them (editing is in scene_edit.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kernel/transform.h"
#include "store/heap.h"

namespace volmar {

// Items 0..3 always hold the scene's title, list and its two placement records.
constexpr int kSceneTitleId = 0;
constexpr int kSceneListId = 1;
constexpr int kSceneRecordA = 2;
constexpr int kSceneRecordB = 3;
constexpr std::uint32_t kListHeaderBytes = 12;
constexpr std::uint32_t kObjectRecordBytes = 34;

// Words of a list header.
enum ListWord : std::uint32_t { kListCount = 0, kListCentre = 1, kListFirstPoint = 4, kListLastPoint = 5 };

// Colour and gloss given to the polygons of new objects.
struct Shade {
  std::uint8_t red = 127, green = 127, blue = 127, gloss = 0;
};
Shade& NewObjectShade();

// Creation; each returns 0 or kOutOfStoreMemory.
int InitSceneItems();
int AppendPolygon(const std::int16_t* pointIndices, std::uint32_t byteCount);
int AppendText(std::string_view text);
int AppendList(const std::int16_t* ids, std::uint32_t orderingBytes, std::uint8_t kind, std::int16_t firstPoint,
               std::int16_t lastPoint);
int AppendObjectRecord();
int AddToScene(int objectId);

// Reading lists and records.
inline std::uint16_t ListCount(int listId) { return static_cast<std::uint16_t>(ItemWord(listId, kListCount)); }
Vec3 ListCentre(int listId);
void SetListCentre(int listId, const Vec3& c);
int ListFirstPoint(int listId);
int ListLastPoint(int listId);
// Id at position `index` of ordering k of a list (kinds 1, 3 and 6).
int ListId(int listId, int ordering, std::uint32_t index);
void SetListId(int listId, int ordering, std::uint32_t index, std::int16_t id);
std::uint32_t ListOrderingWord(int listId, int ordering);  // word offset of an ordering's first id

int RecordLink(int recordId);
void SetRecordLink(int recordId, std::int16_t link);
Vec3 RecordCentre(int recordId);
void SetRecordCentre(int recordId, const Vec3& c);
Transform RecordTransform(int recordId);
void SetRecordTransform(int recordId, const Transform& t);

// An object is named by its record B; these follow its links.
int ObjectRecordA(int objectId);
int ObjectList(int objectId);
int ObjectTitle(int objectId);

inline std::uint32_t PolygonVertexCount(int polygonId) { return ItemSize(polygonId) / 2; }
inline int PolygonVertex(int polygonId, std::uint32_t i) { return ItemIndexWord(polygonId, i); }
std::string TitleText(int textId);

}  // namespace volmar
