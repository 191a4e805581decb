// The dialog templates and their registry. Each dialog's owner adds its template here;
// the about box comes first.
#include "resources/dialogs.h"

#include <array>

namespace volmar {
namespace {

using enum ControlKind;

constexpr ControlTemplate Ctl(int id, ControlKind kind, std::string_view text, DialogRect rect,
                              std::uint32_t style = 0) {
  return {id, kind, text, rect, style};
}

// About box (dialog 1): the name and version between two program icons, then the four
// scene counts, right-aligned, each before its label.
constexpr std::array kAboutControls = {
    Ctl(kUnnamedControl, Icon, "kesta", {8, 8, 0, 0}),
    Ctl(kUnnamedControl, Icon, "kesta", {126, 8, 0, 0}),
    Ctl(kUnnamedControl, StaticText, "Volmar", {32, 10, 88, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "Version   1.3", {32, 22, 88, 10}, kAlignCentre),
    Ctl(kAboutObjects, StaticText, "", {20, 44, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Objects", {66, 44, 60, 8}),
    Ctl(kAboutClones, StaticText, "", {20, 54, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Clones", {66, 54, 60, 8}),
    Ctl(kAboutPoints, StaticText, "", {20, 64, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Points", {66, 64, 60, 8}),
    Ctl(kAboutPolygons, StaticText, "", {20, 74, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Polygons", {66, 74, 60, 8}),
    Ctl(kAboutOk, DefaultButton, "Ok", {58, 88, 36, 14}, kTabStop | kGroup),
};

constexpr DialogTemplate kAbout = {
    "ABOUT", 1, "", {20, 20, 152, 108}, kDialogPopup | kDialogModalFrame | kDialogVisible, kAboutControls,
};

constexpr std::array<const DialogTemplate*, 1> kTemplates = {&kAbout};

}  // namespace

std::span<const DialogTemplate* const> DialogTemplates() { return kTemplates; }

const DialogTemplate* FindDialogTemplate(std::string_view name) {
  for (const DialogTemplate* d : kTemplates)
    if (d->name == name) return d;
  return nullptr;
}

const DialogTemplate* FindDialogTemplate(int number) {
  for (const DialogTemplate* d : kTemplates)
    if (d->number == number) return d;
  return nullptr;
}

const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
  if (id == kUnnamedControl) return nullptr;
  for (const ControlTemplate& c : dialog.controls)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace volmar
