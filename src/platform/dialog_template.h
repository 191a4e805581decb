// Dialog templates as plain data: the caption, rectangle and controls of a dialog in dialog
// units, which the dialog host builds any dialog from. The program's templates are resources.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace volmar {

// Dialog units: a quarter of the average character width across, an eighth of the
// character height down, counted from the dialog's client origin.
struct DialogRect {
  int x, y, width, height;
};

enum class ControlKind : std::uint8_t {
  StaticText,
  Edit,
  Button,
  DefaultButton,
  CheckBox,
  RadioButton,
  GroupBox,
  ListBox,
  ComboBox,
  ScrollBar,
  Icon,       // text = the icon's name; a width and height of 0 take the icon's own size
  UserDrawn,  // an area the dialog procedure paints itself and gets the mouse in
};

enum ControlStyle : std::uint32_t {
  kAlignLeft = 0,  // static text alignment (left is the default)
  kAlignCentre = 1u << 0,
  kAlignRight = 1u << 1,
  kTabStop = 1u << 2,
  kGroup = 1u << 3,  // first control of a group (radio buttons, keyboard groups)
  kBorder = 1u << 4,
  kVerticalScroll = 1u << 5,    // list boxes, combo boxes, edits; a vertical scroll bar
  kHorizontalScroll = 1u << 6,  // a horizontal scroll bar control or bar
  kAutoScroll = 1u << 7,        // edits scroll their text as one types
  kDisabled = 1u << 8,
  kHidden = 1u << 9,
  kNotify = 1u << 10,  // list boxes report clicks and double clicks
  kSorted = 1u << 11,
  kMultiLine = 1u << 12,
  kAutoCheck = 1u << 13,  // check and radio buttons that toggle themselves
  kNoPrefix = 1u << 14,   // static text shows '&' as it is
};

inline constexpr int kUnnamedControl = -1;  // static texts and icons the code never addresses

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::string_view text;
  DialogRect rect;
  std::uint32_t style;
};

enum DialogStyle : std::uint32_t {
  kDialogPopup = 1u << 0,
  kDialogModalFrame = 1u << 1,
  kDialogCaption = 1u << 2,
  kDialogSystemMenu = 1u << 3,
  kDialogVisible = 1u << 4,
  kDialogBorder = 1u << 5,
};

struct DialogTemplate {
  std::string_view name;  // the name of its dialog procedure, e.g. "ABOUT"
  int number;             // the template number the code opens it by (dialog 1 ...)
  std::string_view caption;
  DialogRect rect;
  std::uint32_t style;
  std::span<const ControlTemplate> controls;
};

}  // namespace volmar
