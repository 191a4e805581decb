// Edit > Clone and Edit > Mirror Object: second instances of the selected objects that share
// their geometry, and mirror-image copies with geometry of their own.
#pragma once

namespace volmar {

// Clone (303): a clone of every selected object, 2 units off it on each axis (committed);
// the clones become the selection. 0, or kOutOfStoreMemory, in which case nothing was cloned
// and the selection is as it was.
int CloneSelected();
// A new record pair sharing the object's polygon list: record A copies the object's record A,
// record B holds the pending Translation(2, 2, 2). It joins the scene with a selected
// footprint. The id of the new record B, or -1 when the store cannot hold it (nothing written).
int MakeClone(int objectId);

// Mirror Object (304), in an axis view: a mirror-image copy of every selected object,
// reflected left to right as the current view shows it; the copies become the selection.
// Does nothing in the camera view. 0, or kOutOfStoreMemory when the clones could not be made
// (then nothing was cloned); `unmirrored` counts the copies left unreflected for want of
// memory to give them points of their own.
int MirrorSelected(int& unmirrored);
// Reflects an object that has geometry of its own in the plane through the universe's centre
// across the current view's horizontal axis, and turns its polygons outward again. 0 or
// kOutOfStoreMemory.
int MirrorObject(int objectId);

}  // namespace volmar
