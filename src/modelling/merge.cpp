// MergeObjects: bringing both objects home, dividing and classifying their polygons, keeping
// what the operation wants, and joining the rest into object B; rollback on every failure.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/modelling_services.h"
#include "resources/strings.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"

namespace volmar {
namespace {

void ShowText(int stringId) { ModellingStatus(std::string(LoadString(stringId)).c_str()); }

bool DividePolygonsOn() { return MergeMenu().dividePolygons; }

// A list's four orderings as they were when the merge began; collapsing and expanding
// keeps only ordering 0, and the drawing relies on the other three. Ctrl-Home before the
// merge sorts only ordering 0; the others are sorted only if the merge gives up.
struct SavedOrderings {
  int listId = -1;
  std::vector<std::int16_t> words;
  void Save(int list) {
    listId = list;
    std::uint32_t n = 4 * std::uint32_t{ListCount(list)};
    words.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) words[i] = ItemWord(list, kListHeaderBytes / 2 + i);
  }
  // Ordering 0 as Ctrl-Home sorted it, and the others sorted now as Ctrl-Home would have.
  void Restore() const {
    ExpandOrders(listId);  // room freed by the collapse: it cannot fail
    for (std::uint32_t i = 0; i < words.size(); ++i) SetItemWord(listId, kListHeaderBytes / 2 + i, words[i]);
    SortPolygonOrders(listId, 1, 3);  // leaves the keys of the last sort
  }
};

struct MergeLists {
  int a = -1, b = -1;  // the two polygon lists
  int itemsBefore = 0;
  std::uint16_t pointsBefore = 0;
  SavedOrderings savedA, savedB;
  std::vector<BentPolygon> bent;  // replaced by triangles
};

int RollBack(const MergeLists& m, int error) {
  CurrentMerge().shared = SharedPoints{};
  PutBackBentPolygons(m.bent);
  for (int list : {m.a, m.b}) {
    DropIdsFrom(list, m.itemsBefore);
    SetPolygonKinds(list, 0);
  }
  TruncateItems(m.itemsBefore);
  SetPointCount(m.pointsBefore);
  for (const BentPolygon& bent : m.bent) SetKindByte(bent.polygon, bent.kindByte);
  m.savedA.Restore();
  m.savedB.Restore();
  return error;
}

void ShowDivisionOutcome(bool divided) {
  if (!divided) ShowText(kStrPolygonsNotDivided);
  else ShowText(CurrentMerge().nothingDivided ? kStrNoPolygonsDivided : kStrPolygonsDivided);
}

// What an object keeps of itself: matter keeps what lies outside the other object, anti-matter
// what lies inside it, turned inside out when it is cut out of matter.
void KeepSide(int list, int role, int otherRole) {
  if (role != kRoleAntiMatter) {
    DropPolygonsOfKind(list, kPieceInside);
    DropPolygonsOfKind(list, kWholeInside);
    return;
  }
  DropPolygonsOfKind(list, kPieceOutside);
  DropPolygonsOfKind(list, kWholeOutside);
  if (otherRole != kRoleAntiMatter) ReverseAllPolygons(list);
}

void KeepAndDrop(const MergeLists& m, int roleA, int roleB, bool ctrl) {
  if (CurrentMerge().embossMode) {
    if (!ctrl) CopyShadeToKinds(m.b, m.a);
    SetPolygonKinds(m.a, kDeletedByte);
    return;
  }
  KeepSide(m.a, roleA, roleB);
  KeepSide(m.b, roleB, roleA);
  AppendListTo(m.a, m.b);  // covered by the reservation
}

// Cuts, shares the cut points with the neighbours and orients; 0 or the error (not yet
// rolled back).
int Divide(const MergeLists& m) {
  MergeRun& run = CurrentMerge();
  if (int r = DividePolygonPairs(m.a, m.b); r != 0) return r;
  if (int r = RefinePolygons(m.a, m.b); r != 0) return r;
  if (!run.embossMode) OrientPieces(m.a);
  OrientPieces(m.b);
  DropPolygonsOfKind(m.a, kSplitPiece);
  DropPolygonsOfKind(m.b, kSplitPiece);
  return 0;
}

// What a polygon lying on a face of the other object becomes. Of two faces turned the same
// way a union or an intersection keeps one (the first object's); a subtraction keeps neither;
// faces turned against each other stay only where matter touches the anti-matter from outside.
// Emboss colours what is turned the same way.
CoplanarRule RuleFor(int role, int otherRole, bool first) {
  if (CurrentMerge().embossMode) return {kClassInside, kClassOutside};
  bool matter = role != kRoleAntiMatter, otherMatter = otherRole != kRoleAntiMatter;
  if (matter && otherMatter) return {first ? kClassOutside : kClassInside, kClassInside};
  if (!matter && !otherMatter) return {first ? kClassInside : kClassOutside, kClassOutside};
  if (matter) return {kClassInside, kClassOutside};
  return {kClassOutside, kClassOutside};
}

// The box of a list's polygons, as ObjectBounds gives it, from the boxes the merge keeps of
// them.
void ListBox(int list, Vec3& lo, Vec3& hi) {
  lo = hi = Vec3{};
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    const PolygonBox& b = BoxOf(ListId(list, 0, i));
    for (int k = 0; k < 3; ++k) {
      lo[k] = i == 0 ? b.lo[k] : std::min(lo[k], b.lo[k]);
      hi[k] = i == 0 ? b.hi[k] : std::max(hi[k], b.hi[k]);
    }
  }
}

// Removes object a for good and hands back b's (possibly renumbered) id.
int FinishResult(int a) {
  int recordA = ObjectRecordA(a), list = RecordLink(recordA), title = list - 1;
  RemoveFromScene(a);
  MarkDeleted(a);
  MarkDeleted(recordA);
  MarkDeleted(list);
  if (title > kSceneRecordB && KindOf(title) == kText && KindByte(title) != kDeletedByte) MarkDeleted(title);
  CompactStore();
  int tracker = LastItemId();
  int result = RecordLink(tracker);
  TruncateItems(tracker);
  return result;
}

}  // namespace

void MergeStatusLeft(const char* text) { Services().showStatus(kStatusLeft, text); }
void MergeStatusRight(const char* text) { Services().showStatus(kStatusRight, text); }

int MergeObjects(int a, int roleA, int b, int roleB, bool ctrl, std::string_view statusText, int& result) {
  result = -1;
  MergeRun& run = CurrentMerge();
  run = MergeRun{};
  if (roleB == kRoleEmbossing) {
    std::swap(a, b);
    std::swap(roleA, roleB);
  }
  run.embossMode = roleA == kRoleEmbossing;
  if (run.embossMode) roleB = -1;
  if (int r = HomeObject(a, false, &run.boxes); r != 0) return r;
  if (int r = HomeObject(b, false, &run.boxes); r != 0) {
    SortPolygonOrders(ObjectList(a), 1, 3);  // a stays at home as Ctrl-Home leaves it
    return r;
  }

  // Counted after homing: a clone's own copy of its geometry belongs to what we keep.
  MergeLists m;
  m.itemsBefore = ItemCount();
  m.pointsBefore = PointCount();
  ModellingStatus("");
  MergeStatusRight(std::string(statusText).c_str());
  m.a = ObjectList(a);
  m.b = ObjectList(b);
  ListBox(m.a, run.boxMinA, run.boxMaxA);
  ListBox(m.b, run.boxMinB, run.boxMaxB);
  GatherObjectPoints(m.a);
  GatherObjectPoints(m.b);
  m.savedA.Save(m.a);
  m.savedB.Save(m.b);
  CollapseOrders(m.a);
  CollapseOrders(m.b);

  bool divide = BoxesOverlap(run.boxMinA, run.boxMaxA, run.boxMinB, run.boxMaxB) &&
                !(!DividePolygonsOn() && roleA == kRoleMatter && roleB == kRoleMatter);
  if (!divide) {
    SetPolygonKinds(m.a, kWholeOutside);
    SetPolygonKinds(m.b, kWholeOutside);
  }
  int firstPoint = std::min(ListFirstPoint(m.a), ListFirstPoint(m.b));
  if (divide) {
    for (int list : {m.a, m.b})
      if (int r = FanOutBentPolygons(list, m.bent); r != 0) return RollBack(m, r);
    StartSharing(firstPoint);
    if (int r = Divide(m); r != 0) return RollBack(m, r);
  }

  // A record that follows b through the compaction at the end.
  if (AppendObjectRecord() != 0) return RollBack(m, kOutOfStoreMemory);
  SetRecordLink(LastItemId(), static_cast<std::int16_t>(b));
  std::uint32_t growth = 6 * std::uint32_t{ListCount(m.b)} + 8 * std::uint32_t{ListCount(m.a)};
  if (int r = ReserveSpace(growth, 0); r != 0) return RollBack(m, r);

  ShowDivisionOutcome(divide);
  if (divide) {
    int r = run.embossMode ? 0 : ClassifyPolygons(m.a, m.b, RuleFor(roleA, roleB, true));
    if (r == 0) r = ClassifyPolygons(m.b, m.a, RuleFor(roleB, roleA, false));
    if (r != 0) return RollBack(m, r);
  }
  DropPolygonsOfKind(m.a, kSplitSource);
  DropPolygonsOfKind(m.b, kSplitSource);
  KeepAndDrop(m, roleA, roleB, ctrl);
  if (divide) UnfoldPinches(m.b);

  SetPolygonKinds(m.b, 0);
  PurgeUnusedPoints(m.b, firstPoint);
  ExpandOrders(m.b);  // covered by the reservation
  ShowText(kStrPreparingNewObject);
  SortPolygonOrders(m.b, 0, 3, &run.boxes);  // every polygon kept its corners' places
  run.shared = SharedPoints{};
  result = FinishResult(a);
  if (!run.nothingDivided) WeldPoints(result, 1);
  return 0;
}

}  // namespace volmar
