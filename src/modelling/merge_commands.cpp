// The Merge menu: entering and cancelling merge mode, giving the two objects their roles,
// and merging the two of them (Execute Merge and Emboss show its result).
#include <string>

#include "kernel/view_ids.h"
#include "modelling/fix_hidden.h"
#include "modelling/merge_internal.h"
#include "modelling/modelling_services.h"
#include "platform/window.h"
#include "platform/region.h"
#include "render/camera.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

}  // namespace

// One static session holds the mode, the emboss parity and the division option, and MergeObjects
// reads dividePolygons through this same function. Roles are not kept here: they are the matter
// flag of each footprint and go when it is destroyed. A menu merge runs from EnterOrCancelMerge
// through SetMergeRole to MergeSelectedPair, which uses up the footprints, and then EndMerge,
// which rebuilds them. MergeNewestPair takes its pair from the scene list instead and needs
// neither the mode nor the marks.
MergeSession& MergeMenu() {
  static MergeSession session;
  return session;
}

namespace {

bool MergeModeOn() { return MergeMenu().mode; }
void SetMergeModeOn(bool on) { MergeMenu().mode = on; }
bool EmbossParity() { return MergeMenu().embossParity; }
void SetEmbossParity(bool on) { MergeMenu().embossParity = on; }

void DeselectEverything() { Services().deselectAll(); }

// The id is checked first because the other two tests read the item it names.
bool PresentInScene(int objectId) {
  return ValidItemId(objectId) && KindByte(objectId) != kDeletedByte && KindOf(objectId) == kObjectRecord;
}

// The axis-view families shown: all three in the four-view layout, else the current view's.
template <typename F>
void ForEachShownFamily(F&& f) {
  // With one view shown and the camera current, f is not called, so no mark is drawn.
  bool four = !Layout().oneView;
  if (four) {
    for (int family : {kViewFront, kViewTop, kViewLeft}) f(family);
  } else if (Views().currentView != kViewCamera) {
    f(ViewFamily(Views().currentView));
  }
}

void DrawRoleMarks(FootprintHandle h) {
  Surface* surface = ModellingSceneSurface();
  if (!surface) return;
  int objectId = FootprintObject(h);
  ForEachShownFamily([&](int family) { DrawMergeMark(*surface, objectId, family); });
}

// Any mix of one matter and one anti-matter role falls through to subtraction, whichever comes
// first. The pointer refers to a static string, so the next call overwrites the text.
const char* StatusTextFor(bool emboss, bool ctrl, int role0, int role1) {
  int id = kStrSubtractionMerge;
  if (emboss) id = ctrl ? kStrCtrlEmboss : kStrEmboss;
  else if (role0 == kRoleMatter && role1 == kRoleMatter) id = kStrUnionMerge;
  else if (role0 == kRoleAntiMatter && role1 == kRoleAntiMatter) id = kStrIntersection;
  static std::string text;
  text = std::string(LoadString(id));
  return text.c_str();
}

// The two objects that take part, with their roles; every footprint goes on the way. A
// fixed object is unfixed first; false when that failed (the object stays fixed).
bool TakeMergeObjects(bool emboss, int objects[2], int roles[2], int& found) {
  bool unfixed = true;
  found = 0;
  // Each pass takes the head and destroys it, which is what ends the loop. Footprints beyond the
  // second object are destroyed too but not counted, so found stays at most 2.
  while (FootprintHandle h = FootprintState().head) {
    int objectId = FootprintObject(h);
    if (found < 2 && PresentInScene(objectId)) {
      // UnfixObject stands left of && so that it still runs after an earlier failure, which stays
      // remembered.
      unfixed = UnfixObject(objectId) == 0 && unfixed;
      objects[found] = objectId;
      // The flag has to be read before the footprint holding it is destroyed below.
      roles[found] = GetMatter(h) == 1 ? kRoleMatter : (emboss ? kRoleEmbossing : kRoleAntiMatter);
      ++found;
    }
    DestroyFootprint(h);
  }
  return unfixed;
}

}  // namespace

void EnterOrCancelMerge() {
  // Both entering and leaving reset every object to matter; with no anti-matter left, the parity
  // must be false as well.
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h)) SetMatter(h, 1);
  SetEmbossParity(false);
  bool entering = !MergeModeOn();
  SetMergeModeOn(entering);
  Services().updateMergeMenu();
  if (entering) {
    ModellingInvalidate(true);
    Services().removeSelection();
  } else {
    Services().replaceRemoved();
  }
  Services().refreshMenus();
  DeselectEverything();
}

void SetMergeRole(bool matter) {
  int flag = matter ? 1 : 0;
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h)) {
    if (!IsSelected(h)) continue;
    // Only a real change flips the parity, so the old flag is compared before it is overwritten.
    // From two matter objects, turning one gives true, turning the other gives false again.
    if (GetMatter(h) != flag) SetEmbossParity(!EmbossParity());
    SetMatter(h, flag);
    DrawRoleMarks(h);
  }
  Services().updateMergeMenu();
}

void DrawMergeMark(Surface& surface, int objectId, int family) {
  FootprintHandle h = FindFootprint(objectId);
  const Region* region = h ? RegionFromHandle(GetRegion(h, family)) : nullptr;
  if (!region) return;
  bool matter = GetMatter(h) == 1;
  surface.FillRegion(*region, matter ? kBlackBrush : kWhiteBrush);
  surface.FrameRegion(*region, matter ? kWhiteBrush : kBlackBrush, 1, 1);
}

int MergeNewestPair(MergeOperation op, std::string& status) {
  int objects[2] = {-1, -1}, found = 0;
  for (std::uint32_t i = ListCount(kSceneListId); i-- > 0 && found < 2;) {
    int id = ListId(kSceneListId, 0, i);
    // The first hit from the end goes to objects[1], the next to objects[0], so a subtraction
    // takes the newer from the older.
    if (PresentInScene(id)) objects[1 - found++] = id;  // the newest last
  }
  if (found < 2) return -1;
  bool emboss = op == MergeOperation::kEmboss || op == MergeOperation::kCtrlEmboss;
  bool ctrl = op == MergeOperation::kCtrlEmboss;
  int roles[2] = {kRoleMatter, kRoleMatter};
  if (op == MergeOperation::kSubtract) roles[1] = kRoleAntiMatter;
  if (op == MergeOperation::kIntersect) roles[0] = roles[1] = kRoleAntiMatter;
  if (emboss) roles[1] = kRoleEmbossing;
  for (int object : objects)
    if (int r = UnfixObject(object); r != 0) return r;
  const char* text = StatusTextFor(emboss, ctrl, roles[0], roles[1]);
  status = text;
  ModellingStatus("");
  MergeStatusRight(text);
  int result = -1;
  if (int r = MergeObjects(objects[0], roles[0], objects[1], roles[1], ctrl, text, result); r != 0) {
    // A failed merge has still moved objects home, so the footprints are rebuilt here too.
    RebuildFootprints();
    return r;
  }
  if (DeleteIfEmpty(result)) status.append("\n").append(LoadString(kStrNullMerge));  // else its centres are refreshed
  RebuildFootprints();
  return 0;
}

int MergeSelectedPair(bool emboss, bool ctrl, int& result) {
  int objects[2] = {-1, -1}, roles[2] = {kRoleMatter, kRoleMatter};
  int found = 0;
  result = -1;
  // The footprints are already gone at this point, on failure as well; EndMerge brings them back.
  if (!TakeMergeObjects(emboss, objects, roles, found)) return kOutOfStoreMemory;
  if (found != 2) return 0;
  const char* text = StatusTextFor(emboss, ctrl, roles[0], roles[1]);
  ModellingStatus("");
  MergeStatusRight(text);
  return MergeObjects(objects[0], roles[0], objects[1], roles[1], ctrl, text, result);
}

void EndMerge(int result) {
  ModellingStatus("");
  // EnterOrCancelMerge toggles, so without this test it would enter merge mode.
  if (MergeModeOn()) EnterOrCancelMerge();  // leaves it
  Services().setSceneModified(true);
  if (result >= 0 && DeleteIfEmpty(result)) result = -1;  // else its centres are refreshed
  RebuildFootprints();
  // Selecting comes last: leaving the mode deselects everything, and the result's footprint is
  // looked up after the rebuild.
  if (result >= 0) SetSelected(FindFootprint(result), 1);
}

}  // namespace volmar
