// The modelling commands that open dialogs or tell of a failure: Clone and Mirror Object, the
// align group, Do Align and its Align Objects dialog, centring, Fix Hidden Surfaces, Execute
// Merge and Emboss; the geometry they run is in modelling/.
#include "shell/modelling_dialogs.h"

#include "modelling/align.h"
#include "modelling/clone_mirror.h"
#include "modelling/fix_hidden.h"
#include "modelling/merge.h"
#include "modelling/modelling_services.h"
#include "modelling/object_list.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "services/program_services.h"
#include "shell/shell_state.h"

namespace volmar {
namespace {

void CloneMemoryError() { ShowModellingError(LoadString(kStrCouldNotClone), LoadString(kStrMemoryError), true); }

void AlignMemoryError() { ShowModellingError(LoadString(kStrCouldNotAlign), LoadString(kStrMemoryError)); }

void Center(bool horizontal) {
  if (CenterSelection(horizontal) != 0) ShowModellingError(LoadString(kStrCouldNotCenter), LoadString(kStrMemoryError));
}

}  // namespace

// The beep is the exclamation one in either case; stopIcon changes only the icon shown in the box.
void ShowModellingError(std::string_view text, std::string_view caption, bool stopIcon) {
  MessageBeep(kMbIconExclamation);
  MessageBox(Services().dialogOwner(), text, caption, kMbOk | (stopIcon ? kMbIconError : kMbIconExclamation));
}

int Clone() {
  const int r = CloneSelected();
  if (r != 0) CloneMemoryError();
  return r;
}

// A failure is reported once for the whole operation, then one further box appears for each object
// counted in unmirrored, so a count of 3 means three boxes in a row.
void MirrorSelection() {
  int unmirrored = 0;
  if (MirrorSelected(unmirrored) != 0) CloneMemoryError();
  for (int i = 0; i < unmirrored; ++i)
    MessageBox(Services().dialogOwner(), LoadString(kStrCantMirror), LoadString(kStrNotEnoughMemory), kMbOk);
}

void SetAlignGroup() {
  if (MakeAlignGroup() != 0) AlignMemoryError();
}

void DoAlign() {
  Services().setWaitCursor(true);
  // A pending move is ended before the group is checked, so this happens even when no align group
  // is set and the command goes no further.
  Services().endPendingMove();
  if (!Alignment().groupSet) {
    Services().setWaitCursor(false);
    return;
  }
  ObjectIdList mobile;
  if (CollectSelected(mobile, kAlignListRoom) != 0) {
    AlignMemoryError();
    Services().setWaitCursor(false);
    return;
  }
  // With nothing selected to move, the command only beeps; the return comes before EndAlignGroup,
  // so the group stays set.
  if (ObjectListCount(mobile) == 0) {
    FreeObjectList(mobile);
    MessageBeep(kMbIconExclamation);
    Services().setWaitCursor(false);
    return;
  }
  Services().setWaitCursor(false);
  const DialogTemplate* dialog = FindDialogTemplate(kAlignDialogNumber);
  // Without a dialog to ask there are no choices: that ends the group like Cancel.
  if (dialog && DialogBox(*dialog, ShellWindows().frame, AlignDialogProc) == 1) {
    Services().setWaitCursor(true);
    if (MoveToAlignGroup(mobile) != 0) {
      FreeObjectList(mobile);
      ShowModellingError(LoadString(kStrAlignOutOfUniverse), LoadString(kStrAlignError));
      Services().setWaitCursor(false);
      return;  // the group stays set, so that other choices can be tried
    }
  }
  // Cancel, a missing template and a successful move all arrive here: the list is freed and the
  // group ends.
  FreeObjectList(mobile);
  EndAlignGroup();
}

void CenterVertical() { Center(false); }
void CenterHorizontal() { Center(true); }

// Ctrl alone only shows the state. Otherwise FixSelected runs, with true when Ctrl is up and false
// for Ctrl+Shift.
void FixHiddenSurfaces(bool ctrl, bool shift) {
  if (ctrl && !shift) ShowFixedState();
  else if (FixSelected(!ctrl) != 0) ShowModellingError(LoadString(kStrNotEnoughMemory), LoadString(kStrFixingError));
}

void ExecuteMerge(bool emboss) {
  const bool ctrl = IsKeyDown(kKeyControl);  // sampled as the merge starts
  Services().setWaitCursor(true);
  int result = -1;
  if (MergeSelectedPair(emboss, ctrl, result) != 0)
    ShowModellingError(LoadString(kStrCouldntCompleteMerge), LoadString(kStrMergeError), true);
  // Runs after a failed merge too; result is still -1 if the merge never set it.
  EndMerge(result);
  Services().setWaitCursor(false);
}

// Choices are written straight into the shared align state as buttons are clicked, so they outlast
// the dialog. Only a result of 1 makes DoAlign move anything.
std::intptr_t AlignDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  AlignState& s = Alignment();
  if (message == kInitDialog) {
    for (int& c : s.choice) c = kNoChoice;
    for (int id = kAlignStationaryTop; id < kAlignMobileLeft + 3; ++id) CheckButton(dialog, id, false);
    return 1;
  }
  if (message != kCommand) return 0;
  const int id = static_cast<int>(wParam);
  if (id == kAlignOk || id == kAlignCancel || id == kIdCancel) {
    EndDialog(dialog, id == kAlignOk ? 1 : 0);
    return 1;
  }
  if (id < kAlignStationaryTop || id >= kAlignMobileLeft + 3) return 0;
  // Button ids run in consecutive threes, one three per group: offset 7 is group 2, value 1.
  // Flipping the lowest bit pairs group 0 with 1 and 2 with 3, so the ids must keep this order.
  const int group = (id - kAlignStationaryTop) / 3, value = (id - kAlignStationaryTop) % 3;
  const int partner = group ^ 1;
  auto show = [&](int g) {
    const int first = kAlignStationaryTop + 3 * g;
    if (s.choice[g] == kNoChoice) {
      for (int b = first; b < first + 3; ++b) CheckButton(dialog, b, false);
    } else {
      CheckRadioButton(dialog, first, first + 2, first + s.choice[g]);
    }
  };
  // Paired groups are either both chosen or both unchosen; the three branches keep it so.
  if (s.choice[group] == kNoChoice) {
    // The first choice of a direction suggests the same for the other group.
    s.choice[group] = s.choice[partner] = value;
    show(partner);
  } else if (s.choice[group] == value) {
    // Clicking the chosen button again clears both groups, even if the partner had been changed to
    // a different value.
    s.choice[group] = s.choice[partner] = kNoChoice;
    show(partner);
  } else {
    // Changing an existing choice leaves the partner alone, which is how the two can come to
    // differ.
    s.choice[group] = value;
  }
  show(group);
  return 1;
}

}  // namespace volmar
