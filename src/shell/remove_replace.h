// Edit > Remove and Replace as commands: the store's take-out and put-back with the wait
// cursor, the scene title, the selection and its marks, the footprints, the Replace item and
// the redraw around them.
#pragma once

namespace volmar {

// Takes the selected objects out of the scene, or in merge mode every other object, after
// deleting for good what the previous Remove took out. Entering merge mode and 3-D text's
// taking back of letters use it too, and Save before writing (with nothing selected). An
// emptied scene counts as unmodified; the Remove command itself marks a removal as a change.
void RemoveSelected();
// Brings back what Remove took out, selected alone (also the return from merge mode).
void ReplaceRemoved();

}  // namespace volmar
