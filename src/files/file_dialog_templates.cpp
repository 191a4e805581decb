// The templates of the open dialog (32) and the save dialog (33), in dialog units.
#include <array>

#include "files/file_dialogs.h"

namespace volmar {
namespace {

using enum ControlKind;

constexpr ControlTemplate Ctl(int id, ControlKind kind, std::string_view text, DialogRect rect,
                              std::uint32_t style = 0) {
  return {id, kind, text, rect, style};
}

// The title is the menu command's text, so its '&' underlines the letter as in the menu.
constexpr std::array kOpenControls = {
    Ctl(kFileDialogTitle, StaticText, "", {4, 4, 140, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "File name:", {4, 19, 40, 8}, kAlignRight),
    Ctl(kFileDialogName, Edit, "", {48, 17, 96, 12}, kBorder | kTabStop | kAutoScroll | kGroup),
    Ctl(kFileDialogFolder, StaticText, "", {4, 33, 140, 8}, kNoPrefix),
    Ctl(kFileDialogList, ListBox, "", {4, 44, 84, 48}, kBorder | kVerticalScroll | kNotify | kTabStop | kGroup),
    Ctl(kFileDialogOk, DefaultButton, "Open", {98, 48, 44, 14}, kTabStop | kGroup),
    Ctl(kFileDialogCancel, Button, "Cancel", {98, 68, 44, 14}, kTabStop),
};

constexpr DialogTemplate kOpenTemplate = {
    "DLGFNOPEN", kOpenDialogNumber, "", {20, 20, 148, 96}, kDialogPopup | kDialogModalFrame | kDialogVisible,
    kOpenControls,
};

// Blur Tones and Sharpen Edges belong to TIFF output; the procedure shows them for it only.
constexpr std::array kSaveControls = {
    Ctl(kFileDialogTitle, StaticText, "", {4, 4, 192, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "Save file as:", {4, 18, 56, 8}),
    Ctl(kFileDialogFolder, StaticText, "", {60, 18, 136, 8}, kAlignRight | kNoPrefix),
    Ctl(kFileDialogName, Edit, "", {4, 30, 192, 12}, kBorder | kTabStop | kAutoScroll | kGroup),
    Ctl(kFileDialogBlurLabel, StaticText, "Blur Tones", {4, 50, 56, 8}, kHidden),
    Ctl(kFileDialogBlurTones, Edit, "", {62, 48, 24, 12}, kBorder | kTabStop | kHidden),
    Ctl(kFileDialogSharpenLabel, StaticText, "Sharpen Edges", {4, 66, 56, 8}, kHidden),
    Ctl(kFileDialogSharpenEdges, Edit, "", {62, 64, 24, 12}, kBorder | kTabStop | kHidden),
    Ctl(kFileDialogOk, DefaultButton, "Save", {110, 62, 40, 14}, kTabStop | kGroup),
    Ctl(kFileDialogCancel, Button, "Cancel", {156, 62, 40, 14}, kTabStop),
};

constexpr DialogTemplate kSaveTemplate = {
    "DLGFNSAVEAS", kSaveDialogNumber, "", {20, 20, 200, 82}, kDialogPopup | kDialogModalFrame | kDialogVisible,
    kSaveControls,
};

}  // namespace

const DialogTemplate& OpenDialogTemplate() { return kOpenTemplate; }
const DialogTemplate& SaveDialogTemplate() { return kSaveTemplate; }

}  // namespace volmar
