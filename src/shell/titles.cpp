// The title status (which title the status line shows, read into five lines) and the
// titles dialog that edits the current title in the store.
#include "shell/titles.h"

#include <cstring>

#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/strings.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "store/heap.h"

namespace volmar {
namespace {

using enum ControlKind;

bool IsTitleItem(int id) { return StoreExists() && ValidItemId(id) && KindOf(id) == kText; }

void TakeLines(DialogHandle d) {
  TitleStatus& t = CurrentTitle();
  for (int i = 0; i < kTitleLines; ++i) t.lines[i] = GetItemText(d, kTitlesFirstLine + i).substr(0, kTitleLineLength);
}

}  // namespace

TitleStatus& CurrentTitle() {
  static TitleStatus title;
  return title;
}

std::array<std::string, kTitleLines> ReadTitleLines(int titleId) {
  std::array<std::string, kTitleLines> lines;
  if (!IsTitleItem(titleId)) return lines;
  const std::uint8_t* p = ItemData(titleId);
  std::uint32_t n = ItemSize(titleId);
  int line = 0;
  for (std::uint32_t i = 0; i < n && line < kTitleLines; ++i) {
    if (p[i] == 0) ++line;
    else if (lines[line].size() < kTitleLineLength) lines[line].push_back(static_cast<char>(p[i]));
  }
  return lines;
}

void ShowTitle(int titleId) {
  TitleStatus& t = CurrentTitle();
  t.currentTitleItem = titleId;
  t.lines = ReadTitleLines(titleId);
  ShowStatus(t.lines[0]);
}

void ShowSceneTitle() { ShowTitle(0); }

int StoreTitleLines() {
  const TitleStatus& t = CurrentTitle();
  if (!IsTitleItem(t.currentTitleItem)) return 0;  // nothing sensible to write into
  std::uint32_t total = 0;
  for (const std::string& line : t.lines) total += static_cast<std::uint32_t>(line.size()) + 1;
  total += total & 1;
  // One resize covers both dropping an odd byte and growing, so a failure changes nothing.
  std::int32_t delta = static_cast<std::int32_t>(total) - static_cast<std::int32_t>(ItemSize(t.currentTitleItem));
  if (ResizeItem(delta, t.currentTitleItem) != 0) return kOutOfStoreMemory;
  std::uint8_t* p = ItemData(t.currentTitleItem);  // after the resize: the block may have moved
  std::memset(p, 0, total);
  for (const std::string& line : t.lines) {
    std::memcpy(p, line.data(), line.size());
    p += line.size() + 1;
  }
  return 0;
}


std::intptr_t TitlesDialogProc(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  const TitleStatus& t = CurrentTitle();
  switch (message) {
    case kInitDialog:
      for (int i = 0; i < kTitleLines; ++i) {
        LimitItemText(d, kTitlesFirstLine + i, static_cast<int>(kTitleLineLength));
        SetItemText(d, kTitlesFirstLine + i, t.lines[i]);
      }
      SetItemText(d, kTitlesHeading, LoadString(t.currentTitleItem != 0 ? kStrObjectTitle : kStrSceneTitle));
      if (ShellWindows().viewWin) EnableWindow(ShellWindows().viewWin, false);
      return 1;
    case kCommand:
      if (wParam == kTitlesOk) {
        Shell().sceneModified = true;
        TakeLines(d);
        EndDialog(d, 1);
      } else if (wParam == kTitlesCancel || wParam == kIdCancel) {
        EndDialog(d, 0);
      }
      return 1;
    default:
      return 0;
  }
}

bool RunTitlesDialog() {
  bool ok = DialogBox(*FindDialogTemplate(kTitlesDialogNumber), ShellWindows().frame, TitlesDialogProc) == 1;
  if (ShellWindows().viewWin) EnableWindow(ShellWindows().viewWin, true);
  // The store is written here, under the caller's lock alone: a nested lock would keep the
  // item heap from growing.
  if (ok && StoreTitleLines() != 0) {
    MessageBox(ShellWindows().frame, LoadString(kStrNotEnoughMemory), LoadString(kStrMemoryError),
               kMbOk | kMbIconExclamation);
    CurrentTitle().lines = ReadTitleLines(CurrentTitle().currentTitleItem);
  }
  ShowStatus(CurrentTitle().lines[0]);
  return ok;
}

}  // namespace volmar
