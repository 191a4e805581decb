// The menu bar table, its initial states and the run-time menu state.
#include "resources/menu.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "resources/strings.h"

namespace volmar {
namespace {

// Flattens the menu bar into a list of command numbers, popup by popup and without separators,
// which the tests use as the reference order. The static table is checked first: order, titles,
// texts, and the strings that replace some of them. The remaining tests work on a MenuState, a
// separate copy of the checks, grays and texts that changes at run time. Its setters report the
// previous state, and its revision number tells a host when something has changed.
std::vector<int> MenuOrder() {
  std::vector<int> ids;
  for (const MenuPopup& popup : MenuBar())
    for (const MenuItem& item : popup.items)
      if (!item.IsSeparator()) ids.push_back(item.id);
  return ids;
}

TEST(MenuBar, EveryCommandOnceInMenuOrder) {
  // The order is that of the menus, not of the numbers: the 400s of Light follow the 500s of View,
  // and 613 stands before 612. Comparing whole vectors also catches a missing or repeated command.
  const std::vector<int> expected = {
      101, 102, 103, 104, 105, 106, 107, 108, 110, 112, 113, 114, 115, 116, 117, 118,  // File
      201, 203, 205, 206, 208,                                               // Edit
      301, 303, 304, 306, 307, 308, 309, 310, 311,                           // Create
      501, 502, 503, 505, 506, 507, 508, 509, 510, 511, 513,                 // View
      401, 403, 404, 405, 406, 407, 408, 409, 410, 411,                      // Light
      601, 603, 605, 607, 608, 609, 610, 613, 612, 615, 616, 617,            // Draw
      701, 702, 703, 705, 707, 708, 709, 710, 712, 713,                      // Move
      801, 803, 804, 806, 807, 809, 811,                                     // Merge
  };
  EXPECT_EQ(MenuOrder(), expected);
  for (int id : expected) {
    ASSERT_NE(FindMenuItem(id), nullptr) << id;
    EXPECT_EQ(FindMenuItem(id)->id, id);
  }
  EXPECT_EQ(FindMenuItem(0), nullptr);
  EXPECT_EQ(FindMenuItem(199), nullptr);
  // Popups count from 0, so Merge, the eighth, is 7.
  EXPECT_EQ(FindMenuPopup(811), 7);
}

TEST(MenuBar, PopupTitles) {
  std::vector<std::string_view> titles;
  for (const MenuPopup& popup : MenuBar()) titles.push_back(popup.title);
  EXPECT_EQ(titles, (std::vector<std::string_view>{"File", "Edit", "Create", "View", "Light", "Draw", "Move", "Mer&ge"}));
}

TEST(MenuBar, InitialStates) {
  // Checked and grayed are independent: 613 is in both sets and starts as a checked item that
  // can't be chosen.
  const std::set<int> checked = {501, 505, 403, 601, 603, 607, 613, 615, 701, 705, 809};
  const std::set<int> grayed = {206, 613, 612, 708, 801, 803, 804, 806, 807};
  const MenuState state = InitialMenuState();
  // The state has one entry for each command and none for separators.
  EXPECT_EQ(state.items.size(), MenuOrder().size());
  for (int id : MenuOrder()) {
    EXPECT_EQ(IsChecked(state, id), checked.count(id) == 1) << id;
    EXPECT_EQ(IsGrayed(state, id), grayed.count(id) == 1) << id;
  }
}

TEST(MenuBar, TextsAndAcceleratorTexts) {
  struct Case {
    int id;
    std::string_view text, accelerator;
  };
  const Case cases[] = {
      {101, "&New", ""},           {112, "Print\\Save Patterns...", ""}, {118, "E&xit", ""},
      {201, "&Undo", "Alt+Backspace"}, {206, "Re&place", "Shift+Ins"},   {310, "Sphere &3", ""},
      {503, "Super Camera", "Ctrl+3"}, {509, "Botto&m", "Ctrl+S"},       {408, "Sil&houette", ""},
      {610, "Frame Thic&k", ""},   {708, "&Do Align...", "Ctrl+B"},       {804, "Set &Anti-Matter", ""},
  };
  for (const Case& c : cases) {
    const MenuItem* item = FindMenuItem(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->text, c.text) << c.id;
    EXPECT_EQ(item->accelerator, c.accelerator) << c.id;
  }
  // Byte 8 separates the text from the accelerator. The literal is split because a hex escape
  // takes as many hex digits as follow, so the A of Alt would become part of it.
  EXPECT_EQ(MenuResourceText(*FindMenuItem(201)), "&Undo\x08" "Alt+Backspace");
  // An item without an accelerator gets no separator byte either.
  EXPECT_EQ(MenuResourceText(*FindMenuItem(101)), "&New");
}

TEST(MenuBar, SwappedTextsStartAsTheStringTableHasThem) {
  // These three texts are replaced at run time from the string table. If the two sources differed,
  // putting the first text back would not restore what the menu showed at the start.
  EXPECT_EQ(FindMenuItem(kCmdEnterMerge)->text, LoadString(kStrEnterMerge));
  EXPECT_EQ(FindMenuItem(kCmdIncludeBoth)->text, LoadString(kStrIncludeBoth));
  EXPECT_EQ(FindMenuItem(kCmdResizeView)->text, LoadString(kStrResizeView));
}

TEST(MenuBar, SystemMenuAdditions) {
  const auto items = SystemMenuAdditions();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, 999);
  EXPECT_EQ(LoadString(items[1].stringId), "About Volmar...");
  EXPECT_EQ(items[1].id, 500);
  EXPECT_EQ(LoadString(items[2].stringId), "Volmar Preferences...");
  // 502 is also a command of the View popup, so the number alone doesn't tell which menu an item
  // came from.
  EXPECT_EQ(items[2].id, 502);
}

TEST(MenuStateTest, CheckReportsThePreviousState) {
  MenuState state = InitialMenuState();
  // The result is the state before the call. 613 starts checked, so checking it returns 1,
  // unchecking it returns 1 again, and only the third call sees 0. An unknown number gives -1.
  EXPECT_EQ(CheckItem(state, 613, true), 1);  // what the frame selection relies on
  EXPECT_EQ(CheckItem(state, 613, false), 1);
  EXPECT_EQ(CheckItem(state, 613, true), 0);
  EXPECT_EQ(CheckItem(state, 612, true), 0);
  EXPECT_TRUE(IsChecked(state, 612));
  EXPECT_EQ(CheckItem(state, 199, true), -1);
  EXPECT_FALSE(IsChecked(state, 199));
}

TEST(MenuStateTest, EnableGrayAndText) {
  MenuState state = InitialMenuState();
  const std::uint32_t before = state.revision;
  // Both calls return whether the item was enabled before: 0 here because 801 starts grayed, then
  // 1 from GrayItem because this call has just enabled it.
  EXPECT_EQ(EnableItem(state, 801, true), 0);
  EXPECT_FALSE(IsGrayed(state, 801));
  EXPECT_EQ(GrayItem(state, 801), 1);
  EXPECT_TRUE(IsGrayed(state, 801));
  // 999 belongs to the system menu additions, which are not part of this state.
  EXPECT_EQ(GrayItem(state, 999), -1);
  EXPECT_TRUE(SetItemText(state, 801, LoadString(kStrCancelMerge)));
  EXPECT_EQ(ItemText(state, 801), "&Cancel Merge");
  EXPECT_FALSE(SetItemText(state, 0, "x"));
  EXPECT_EQ(ItemText(state, 0), "");
  EXPECT_GT(state.revision, before);

  const std::uint32_t unchanged = state.revision;
  GrayItem(state, 801);
  SetItemText(state, 801, "&Cancel Merge");
  EXPECT_EQ(state.revision, unchanged);  // no change, nothing for a host to redo

  ResetMenuState(state);
  EXPECT_EQ(ItemText(state, 801), "&Enter Merge");
  EXPECT_TRUE(IsGrayed(state, 801));
  // A reset must move the revision on, not back to its first value, or a host comparing revisions
  // could miss that the texts and grays have changed.
  EXPECT_GT(state.revision, unchanged);
}

}  // namespace
}  // namespace volmar
