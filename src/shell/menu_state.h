// Keeping the gray state and the swapped texts of the menu consistent with the program's
// state: merge mode, the view shown, the align group and the Super Camera.
#pragma once

namespace volmar {

// The availability rules of the File, Edit, Create and Move items, then Enter Merge.
void RefreshMenuState();
// Enter/Cancel Merge and the items that only make sense in merge mode.
void UpdateMergeMenu();
// Enter Merge is available exactly when two objects are selected (or merge mode is on).
void UpdateEnterMergeItem();

// The number of selected footprints.
int CountSelectedObjects();

}  // namespace volmar
