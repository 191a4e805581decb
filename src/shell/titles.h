// The title status and the titles dialog: the scene's or the selected object's title that
// the status line shows, its five lines, and the dialog that edits them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace volmar {

constexpr int kTitleLines = 5;
constexpr std::size_t kTitleLineLength = 49;  // characters, without the zero byte

// The title being shown and edited (item 0 is the scene's) and its five lines.
struct TitleStatus {
  int currentTitleItem = 0;
  std::array<std::string, kTitleLines> lines;
};
TitleStatus& CurrentTitle();

// The five lines of a title item: each ends at a zero byte or where the item ends, and is
// cut to kTitleLineLength. A title never edited reads as its creation text in line 1.
std::array<std::string, kTitleLines> ReadTitleLines(int titleId);

// Makes the title current, reads its lines and shows line 1 in the status line. Selecting
// an object shows its title; deselecting, New, Include, Remove and view switching show the
// scene's (ShowSceneTitle), which is also how the title status is cleared.
void ShowTitle(int titleId);
void ShowSceneTitle();

// Writes the current lines into the current title item: five zero-terminated lines and one
// more zero byte when that makes the length odd. Returns 0, or kOutOfStoreMemory with the
// item as it was when it could not grow.
int StoreTitleLines();

std::intptr_t TitlesDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam);
// Edits the current title modally (the press on the status line opens it); stores the lines
// after OK (true) and shows line 1 again either way.
bool RunTitlesDialog();

}  // namespace volmar
