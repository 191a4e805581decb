// The menu bar `kesta` as a static table, and the run-time state of its items (check marks,
// gray state and swapped texts) that the shell changes and the hosts show.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/commands.h"

namespace volmar {

enum MenuFlag : std::uint8_t {
  kMenuChecked = 1,
  kMenuGrayed = 2,
};

// One entry of a popup: a command item, or a separator (id 0, no text). `text` carries the
// '&' before the mnemonic letter; `accelerator` is the right-aligned key text, empty if none.
struct MenuItem {
  int id;
  std::string_view text;
  std::string_view accelerator;
  std::uint8_t flags;  // the initial state, MenuFlag bits

  constexpr bool IsSeparator() const { return id == 0; }
};

struct MenuPopup {
  std::string_view title;
  std::span<const MenuItem> items;
};

// The eight popups in menu-bar order: File, Edit, Create, View, Light, Draw, Move, Merge.
std::span<const MenuPopup> MenuBar();

// The item with this command number, or nullptr (separators are never found).
const MenuItem* FindMenuItem(int id);
// The index in MenuBar() of the popup holding the item, or -1.
int FindMenuPopup(int id);
// The text as the old menu resource holds it: the item text, and when there is an
// accelerator text, character 8 (which right-aligns what follows) and the accelerator text.
std::string MenuResourceText(const MenuItem& item);

// What the frame window appends to its system menu: a separator, About and Preferences.
// Their texts are strings of the string table (0 for the separator).
struct SystemMenuItem {
  int id;
  int stringId;
};
std::span<const SystemMenuItem> SystemMenuAdditions();

// Run-time state of every command item of the menu bar, in menu order.
struct MenuItemState {
  int id;
  bool checked;
  bool grayed;
  std::string text;
};

struct MenuState {
  std::vector<MenuItemState> items;
  std::uint32_t revision = 0;  // counts the changes, so a host can tell when to refresh
};

MenuState InitialMenuState();
void ResetMenuState(MenuState& state);

MenuItemState* FindItemState(MenuState& state, int id);
const MenuItemState* FindItemState(const MenuState& state, int id);

// Like the old platform's calls, these report the state the item had before: 1 checked
// (or enabled), 0 not, -1 when no item has the number.
int CheckItem(MenuState& state, int id, bool checked);
int EnableItem(MenuState& state, int id, bool enabled);
int GrayItem(MenuState& state, int id);
bool SetItemText(MenuState& state, int id, std::string_view text);  // false if unknown

bool IsChecked(const MenuState& state, int id);  // false for unknown numbers
bool IsGrayed(const MenuState& state, int id);   // false for unknown numbers
std::string_view ItemText(const MenuState& state, int id);  // empty for unknown numbers

}  // namespace volmar
