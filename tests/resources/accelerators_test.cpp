// The accelerator table KESTA, the characters keys produce and the control-key shortcuts.
#include "resources/accelerators.h"

#include <gtest/gtest.h>

#include "resources/commands.h"
#include "resources/menu.h"

namespace volmar {
namespace {

// Drives the key lookups with literal key and modifier combinations and compares each result with
// a command number, where 0 stands for no command. One row layout serves three tests. The first
// two pass all the modifiers on, while the Ctrl shortcut test reads only the key, Ctrl and command
// columns. The character test explains the accelerator results: a key press is first a character,
// and several presses can make the same one. The table itself is checked against the menu, so key,
// command and menu item stay in step.
struct Press {
  int key;
  bool ctrl, shift, alt;
  int command;
};

TEST(Accelerators, EveryEntryFiresItsCommand) {
  // These 24 presses reach a table of 20 entries because four pairs make the same character: Enter
  // and Ctrl+M give 13, Backspace and Ctrl+H give 8, Ctrl+Enter and Ctrl+J give 10, and Ctrl+Z
  // gives 26 with or without Shift.
  const Press presses[] = {
      {kKeyBackspace, false, false, true, 201}, {kKeyInsert, true, false, false, 203},
      {kKeyInsert, false, true, false, 206},    {kKeyDelete, false, true, false, 205},
      {kKeyZ, true, false, false, 201},         {kKeyC, true, false, false, 203},
      {kKeyO, true, false, false, 301},         {kKeyD, true, false, false, 303},
      {kKeyM, true, false, false, 304},         {kKeyEnter, false, false, false, 304},
      {kKeyA, true, false, false, 505},         {kKeyW, true, false, false, 506},
      {kKeyR, true, false, false, 507},         {kKeyS, true, false, false, 509},
      {kKeyQ, true, false, false, 510},         {kKeyE, true, false, false, 511},
      {kKeyF, true, false, false, 701},         {kKeyH, true, false, false, 702},
      {kKeyBackspace, false, false, false, 702}, {kKeyG, true, false, false, 703},
      {kKeyU, true, false, false, 917},         {kKeyJ, true, false, false, 918},
      {kKeyEnter, true, false, false, 918},     {kKeyZ, true, true, false, 201},
  };
  for (const Press& p : presses)
    EXPECT_EQ(AcceleratorCommand(p.key, p.ctrl, p.shift, p.alt), p.command)
        << p.key << " ctrl " << p.ctrl << " shift " << p.shift << " alt " << p.alt;
}

TEST(Accelerators, OtherKeysGiveNothing) {
  // Mostly near misses: keys from the table above with a modifier added or dropped. Ctrl+Insert
  // fires 203, for instance, but Ctrl+Shift+Insert must give nothing.
  const Press presses[] = {
      {kKeyZ, false, false, false, 0},     {kKeyZ, false, false, true, 0},   {kKeyZ, true, false, true, 0},
      {kKeyInsert, false, false, false, 0}, {kKeyInsert, true, true, false, 0}, {kKeyDelete, false, false, false, 0},
      {kKeyDelete, true, false, false, 0}, {kKeyBackspace, true, false, false, 0}, {kKeyB, true, false, false, 0},
      {kKey1, true, false, false, 0},      {kKeyF1, false, false, false, 0},  {kKeyEscape, false, false, false, 0},
      {kKeyArrowLeft, false, false, false, 0},  {kKeyEnter, false, false, true, 0},
  };
  for (const Press& p : presses)
    EXPECT_EQ(AcceleratorCommand(p.key, p.ctrl, p.shift, p.alt), 0)
        << p.key << " ctrl " << p.ctrl << " shift " << p.shift << " alt " << p.alt;
  EXPECT_EQ(AcceleratorCommandForCharacter('a', false), 0);
  EXPECT_EQ(AcceleratorCommandForCharacter(13, false), 304);
  // With the flag set the same character gives nothing, as Alt+Enter does in the rows above.
  EXPECT_EQ(AcceleratorCommandForCharacter(13, true), 0);
}

TEST(Accelerators, CommandsAreMenuItemsExceptTheTwoDeadOnes) {
  EXPECT_EQ(AcceleratorTable().size(), 20u);
  for (const Accelerator& a : AcceleratorTable()) {
    // 917 (Ctrl+U) and 918 (Ctrl+J, Ctrl+Enter) have no menu item, so the lookup below would fail
    // for them.
    if (a.command == 917 || a.command == 918) continue;
    EXPECT_NE(FindMenuItem(a.command), nullptr) << a.command;
  }
}

TEST(Keys, Characters) {
  // Ctrl turns a letter into its place in the alphabet, so A gives 1 and Z gives 26, and Shift
  // makes no difference.
  EXPECT_EQ(KeyCharacter(kKeyA, true, false, false), 1);
  EXPECT_EQ(KeyCharacter(kKeyZ, true, true, false), 26);
  EXPECT_EQ(KeyCharacter(kKeyA, false, false, false), 'a');
  EXPECT_EQ(KeyCharacter(kKeyA, false, true, false), 'A');
  EXPECT_EQ(KeyCharacter(kKey7, false, false, false), '7');
  // Ctrl with a digit makes no character, so a table keyed by characters can't hold those presses;
  // CtrlShortcutCommand answers for them.
  EXPECT_EQ(KeyCharacter(kKey7, true, false, false), 0);
  EXPECT_EQ(KeyCharacter(kKeyEnter, false, false, false), 13);
  EXPECT_EQ(KeyCharacter(kKeyEnter, true, false, false), 10);
  EXPECT_EQ(KeyCharacter(kKeyBackspace, false, true, false), 8);
  EXPECT_EQ(KeyCharacter(kKeyA, false, false, true), 0);
  EXPECT_EQ(KeyCharacter(kKeyHome, false, false, false), 0);
}

TEST(CtrlShortcuts, Table) {
  const Press presses[] = {
      {kKey0, true, false, false, 712}, {kKey1, true, false, false, 501}, {kKey2, true, false, false, 508},
      {kKey3, true, false, false, 503}, {kKey4, true, false, false, 502}, {kKey9, true, false, false, 713},
      {kKeyB, true, false, false, 707}, {kKey5, true, false, false, 0},   {kKey1, false, false, false, 0},
      {kKeyB, false, false, false, 0},
  };
  for (const Press& p : presses) EXPECT_EQ(CtrlShortcutCommand(p.key, p.ctrl, false), p.command) << p.key;
  // Shift changes the command for B, from 707 to 708, but leaves 1 at 501.
  EXPECT_EQ(CtrlShortcutCommand(kKeyB, true, true), 708);
  EXPECT_EQ(CtrlShortcutCommand(kKey1, true, true), 501);
}

}  // namespace
}  // namespace volmar
