// A small file-picking dialog for the dialog host tests: an edit, a sorted list, check
// boxes, a radio group, a scroll bar and OK/Cancel, with a procedure that records what it hears.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"

namespace volmar::sample {

// A dialog template and its procedure, which keeps a log of the messages a dialog host sends. The
// caller passes a SampleRun as the dialog's init parameter; kInitDialog stores that pointer as the
// dialog's data, and later messages fetch it from there, so the SampleRun must outlive the dialog.
// Scrolls and commands are logged before they are acted on. EndDialog reports how the dialog
// closed, and the chosen text is left in the SampleRun.
enum Control : int {
  kOk = 1,
  kName = 10,
  kFiles = 11,
  kFolder = 12,
  kBackup = 20,  // auto check box
  kTitles = 21,  // plain check box: the procedure toggles it
  kLow = 30,     // auto radio buttons 30..32, one group
  kMedium = 31,
  kHigh = 32,
  kLines = 40,  // scroll bar 0..7
  kCancel = 99,
};

// Results: OK returns 1 with the edit's text, a double click 2 with the entry, Cancel 0.
enum Result : int { kCancelled = 0, kOked = 1, kDoubleClicked = 2 };

using enum ControlKind;
// The order of the table matters: kLow opens a group with kGroup and the next kGroup is on kLines,
// which keeps the three radio buttons together.
inline constexpr std::array kControls = {
    ControlTemplate{kUnnamedControl, StaticText, "File &name:", {4, 4, 40, 8}, 0},
    ControlTemplate{kName, Edit, "", {46, 4, 80, 12}, kBorder | kTabStop | kAutoScroll},
    ControlTemplate{kFiles, ListBox, "", {4, 20, 80, 52}, kBorder | kVerticalScroll | kNotify | kSorted | kTabStop},
    ControlTemplate{kFolder, StaticText, "", {4, 74, 120, 8}, kNoPrefix},
    ControlTemplate{kUnnamedControl, GroupBox, "Options", {90, 18, 66, 58}, 0},
    ControlTemplate{kBackup, CheckBox, "&Backup", {94, 26, 58, 10}, kAutoCheck | kTabStop | kGroup},
    ControlTemplate{kTitles, CheckBox, "&Titles", {94, 36, 58, 10}, kTabStop},
    ControlTemplate{kLow, RadioButton, "Low", {94, 46, 58, 10}, kAutoCheck | kTabStop | kGroup},
    ControlTemplate{kMedium, RadioButton, "Medium", {94, 56, 58, 10}, kAutoCheck},
    ControlTemplate{kHigh, RadioButton, "High", {94, 66, 58, 10}, kAutoCheck},
    ControlTemplate{kLines, ScrollBar, "", {4, 84, 120, 9}, kHorizontalScroll | kGroup},
    ControlTemplate{kOk, DefaultButton, "OK", {130, 80, 30, 14}, kTabStop | kGroup},
    ControlTemplate{kCancel, Button, "Cancel", {130, 96, 30, 14}, kTabStop},
};
inline constexpr DialogTemplate kTemplate = {
    "SAMPLEDLG", 50, "Sample", {10, 10, 164, 114}, kDialogPopup | kDialogModalFrame | kDialogCaption, kControls,
};

// These are not in sorted order and kFiles is a sorted list, so a list index need not match an
// index here.
inline constexpr std::array<const char*, 4> kEntries = {"SHIP.SOL", "cube.sol", "ALPHA.SOL", "[..]"};

// What the procedure saw and chose; DialogBox's initParam points at it.
struct SampleRun {
  DialogHandle dialog = 0;
  // Stays empty when the dialog is cancelled.
  std::string chosen;
  std::vector<std::pair<int, std::intptr_t>> commands;  // (control id, notification)
  // Holds what the message carried, not the position set in response.
  std::vector<std::pair<std::uintptr_t, int>> scrolls;  // (code, position)
};

inline std::intptr_t Procedure(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  SampleRun* run = reinterpret_cast<SampleRun*>(GetDialogData(d));
  switch (message) {
    case kInitDialog:
      run = reinterpret_cast<SampleRun*>(lParam);
      run->dialog = d;
      // Stored before the controls are filled, so that a command raised by those calls would
      // already find its SampleRun.
      SetDialogData(d, lParam);
      for (const char* e : kEntries) ListAddString(d, kFiles, e);
      SetItemText(d, kName, "*.SOL");
      // The text contains an ampersand, which kNoPrefix on this control keeps as an ordinary
      // character.
      SetItemText(d, kFolder, "C:\\SCENES\\R&D");
      LimitItemText(d, kName, 12);
      CheckRadioButton(d, kLow, kHigh, kLow);
      SetItemScrollRange(d, kLines, 0, 7);
      SetItemScrollPos(d, kLines, 2);
      return 1;
    case kDialogScroll: {
      int id = ScrollControl(lParam);
      // Logged ahead of the switch, so codes that move nothing are recorded too.
      run->scrolls.emplace_back(wParam, ScrollPosition(lParam));
      int pos = GetItemScrollPos(d, id);
      switch (wParam) {
        case kScrollLineUp: --pos; break;
        case kScrollLineDown: ++pos; break;
        // From position 2 this asks for -1. The value is passed on as it is, so keeping to 0..7
        // rests with SetItemScrollPos.
        case kScrollPageUp: pos -= 3; break;
        case kScrollPageDown: pos += 3; break;
        case kScrollThumbTrack: pos = ScrollPosition(lParam); break;
        default: return 1;
      }
      SetItemScrollPos(d, id, pos);
      return 1;
    }
    case kCommand:
      break;
    default:
      return 0;
  }
  int id = static_cast<int>(wParam);
  run->commands.emplace_back(id, lParam);
  switch (id) {
    case kName:
      // OK is available only while the edit holds some text.
      EnableItem(d, kOk, !GetItemText(d, kName).empty());
      return 1;
    case kFiles: {
      std::string entry = ListGetText(d, kFiles, ListGetSelection(d, kFiles));
      if (lParam == kListSelectionChanged) {
        SetItemText(d, kName, entry);
        // Enabled here directly, without relying on the edit to report its new text.
        EnableItem(d, kOk, true);
      } else if (lParam == kListDoubleClicked) {
        // A double click takes the list entry itself, whatever the edit holds.
        run->chosen = entry;
        EndDialog(d, kDoubleClicked);
      }
      return 1;
    }
    case kTitles:
      CheckButton(d, kTitles, !IsButtonChecked(d, kTitles));
      return 1;
    case kOk:
      // Read before EndDialog, while the edit is still part of a running dialog.
      run->chosen = GetItemText(d, kName);
      EndDialog(d, kOked);
      return 1;
    case kCancel:
      EndDialog(d, kCancelled);
      return 1;
    // kBackup ends up here: its command is logged, but it toggles itself and needs no handling.
    default:
      return 0;
  }
}

}  // namespace volmar::sample
