// The Preferences dialog's template and procedure. The resolution buttons take effect in
// the preferences at once, the colour model only at Ok; Ok writes the ticked groups.
#include "shell/preferences_dialog.h"

#include <string>

#include "colour/colour_box.h"
#include "kernel/view_ids.h"
#include "platform/profile.h"
#include "render/camera.h"
#include "shell/preferences.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

using enum ControlKind;

// Shows the preferences as buttons and carries the choices back. On opening, the procedure ticks
// the buttons from Prefs() and keeps the chosen model button in the dialog data; OnButton then
// updates either of them, and TakeChoices applies the result at Ok. The value builders write text
// that the readers in preferences.cpp must be able to match.
constexpr const char* kSection = "Volmar";

int ModelButton(int colorModel) {
  return colorModel == kModelHls ? kPrefHls : colorModel == kModelHsv ? kPrefHsv : kPrefRgb;
}

// ApplyColourModel compares the first three letters of each word, so those must stay as they are:
// "HSV,Medium" is read back through "HSV" and "Med".
std::string ColourValue() {
  const Preferences& p = Prefs();
  const char* model = p.colorModel == kModelHls ? "HLS" : p.colorModel == kModelHsv ? "HSV" : "RGB";
  const char* resolution = p.resolutionChoice == kResolutionMedium ? "Medium"
                           : p.resolutionChoice == kResolutionHigh ? "High"
                                                                   : "Low";
  return std::string(model) + "," + resolution;
}

std::string ViewValue() {
  int view = Views().currentView;
  std::string value = view == kViewTop ? "Top" : view == kViewFront ? "Front" : "Camera";
  return value + (Layout().oneView ? ",One View" : ",Four View");
}

// Writes left, top, width and height, the order ViewSizePlacement expects. A rectangle from 100,50
// to 420,290 becomes "On,100,50,320,240".
std::string ViewSizeValue() {
  const ViewWindowMode& mode = ViewWindowPlacement();
  const Rect& r = mode.placement;
  std::string value = mode.resizeViewMode ? "On" : "Off";
  for (std::int32_t n : {r.left, r.top, r.right - r.left, r.bottom - r.top}) {
    value += ',';
    value += std::to_string(n);
  }
  return value;
}

void TakeChoices(DialogHandle d) {
  Preferences& p = Prefs();
  // The button ids must run HLS, HSV, RGB without gaps, like the model values: the second button
  // gives 1 + 1 = 2, kModelHsv. This comes before the saving below because ColourValue reads the
  // model from Prefs().
  p.colorModel = static_cast<int>(GetDialogData(d)) - kPrefHls + kModelHls;
  SetBarResolution(BarResolutionOf(p.resolutionChoice));
  // One read and at most one write of the profile, and none when nothing changes.
  ProfileFile profile = ProfileFile::Read();
  bool changed = false;
  if (IsButtonChecked(d, kPrefSaveColour)) changed |= profile.Set(kSection, "Color Model/Resolution", ColourValue());
  if (IsButtonChecked(d, kPrefSaveView)) changed |= profile.Set(kSection, "View", ViewValue());
  if (IsButtonChecked(d, kPrefSaveWindow)) changed |= profile.Set(kSection, "View Size", ViewSizeValue());
  if (changed) profile.Write();
}

void OnButton(DialogHandle d, int id) {
  if (id >= kPrefHls && id <= kPrefRgb) {
    CheckRadioButton(d, kPrefHls, kPrefRgb, id);
    SetDialogData(d, id);  // the model changes only at Ok
  } else if (id >= kPrefLow && id <= kPrefHigh) {
    CheckRadioButton(d, kPrefLow, kPrefHigh, id);
    // The button id is stored directly as the choice, so kPrefLow to kPrefHigh must equal the
    // ResolutionId values. The bars themselves get the new resolution only in TakeChoices.
    Prefs().resolutionChoice = id;  // kept even if the user cancels
  } else if (id >= kPrefSaveView && id <= kPrefSaveColour) {
    CheckButton(d, id, !IsButtonChecked(d, id));
  } else if (id == kPrefOk) {
    TakeChoices(d);
    EndDialog(d, 0);
  } else if (id == kPrefCancel || id == kIdCancel) {
    EndDialog(d, 0);
  } else if (id == kPrefReset) {
    EndDialog(d, 1);
  }
}

}  // namespace


std::intptr_t PreferencesDialogProc(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case kInitDialog: {
      int model = ModelButton(Prefs().colorModel);
      CheckRadioButton(d, kPrefHls, kPrefRgb, model);
      // Seeds the dialog data, so that Ok without a click on a model button keeps the current
      // model.
      SetDialogData(d, model);
      CheckRadioButton(d, kPrefLow, kPrefHigh, Prefs().resolutionChoice);
      return 1;
    }
    case kCommand:
      OnButton(d, static_cast<int>(wParam));
      return 1;
    default:
      return 0;
  }
}

bool RunPreferencesDialog() {
  // Ok and Cancel both end the dialog with 0; only the reset button ends it with 1.
  return DialogBox(*FindDialogTemplate(kPreferencesDialogNumber), ShellWindows().frame, PreferencesDialogProc) == 1;
}

}  // namespace volmar
