// The dialog host without a display: control services, scripted users and the log, user
// messages, nesting, and the contract a backend sees.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "platform/qt/raster_surface.h"
#include "platform/window.h"
#include "platform/sample_dialog.h"

namespace volmar {
namespace {

using namespace sample;

// Window and dialog state is global, so each test starts and ends with a reset. The sample
// procedure records what it hears in `run`. GoogleTest builds a new fixture for each test, so
// `run` starts empty, but a test that shows the dialog more than once must clear it itself where
// old records would matter.
class DialogTest : public ::testing::Test {
 protected:
  // Resetting here as well as in TearDown keeps these tests independent of tests that do not use
  // the fixture but share the same global dialog state.
  void SetUp() override {
    ResetWindows();
    ResetDialogs();
  }
  void TearDown() override {
    ResetDialogs();
    ResetWindows();
  }
  // The address of `run` travels as the initialising value, so the procedure writes straight into
  // the fixture. DialogBox returns only when the dialog has ended, so the pointer stays valid
  // throughout.
  int Show(WindowHandle owner = 0) { return DialogBox(kTemplate, owner, Procedure, reinterpret_cast<std::intptr_t>(&run)); }
  SampleRun run;
};

// With nothing queued the host answers with the default button instead of waiting for a user. The
// result equals a scripted OK, so only the ending and DialogScriptWentAsPlanned, which is false
// here, tell the two apart.
TEST_F(DialogTest, WithoutAScriptTheDefaultButtonAnswers) {
  EXPECT_EQ(Show(), kOked);
  EXPECT_EQ(run.chosen, "*.SOL");
  // This is an ASSERT because the next line indexes the log; carrying on with an empty log would
  // read past its end.
  ASSERT_EQ(ShownDialogs().size(), 1u);
  const ShownDialog& shown = ShownDialogs()[0];
  EXPECT_EQ(shown.name, "SAMPLEDLG");
  EXPECT_EQ(shown.number, 50);
  EXPECT_EQ(shown.result, kOked);
  EXPECT_EQ(shown.ending, DialogEnding::DefaultButton);
  EXPECT_FALSE(DialogScriptWentAsPlanned());

  // The final state of every named control, in template order.
  EXPECT_EQ(shown.controls.front().id, kName);
  EXPECT_EQ(shown.Text(kName), "*.SOL");
  EXPECT_EQ(shown.Text(kFolder), "C:\\SCENES\\R&D");
  // Control returns null for an id the dialog lacks, as the check with -1 below shows, so the
  // pointer is tested before use.
  const ControlSnapshot* files = shown.Control(kFiles);
  ASSERT_NE(files, nullptr);
  // The expected order ignores case: comparing plain character codes would put "cube.sol" after
  // "SHIP.SOL", because lower-case letters have higher codes.
  EXPECT_EQ(files->entries, (std::vector<std::string>{"[..]", "ALPHA.SOL", "cube.sol", "SHIP.SOL"}));
  // -1 means no entry is selected; 0 would mean the first entry, "[..]".
  EXPECT_EQ(files->selection, -1);
  EXPECT_TRUE(shown.Control(kLow)->checked);
  EXPECT_EQ(shown.Control(kLines)->scrollPosition, 2);
  EXPECT_EQ(shown.Control(-1), nullptr);
}

// Every row is a complete showing: its actions are queued, the dialog runs, and both the returned
// code and the name the procedure chose are compared. `what` labels a failure with its row.
TEST_F(DialogTest, ScriptsDriveTheProcedure) {
  struct Case {
    const char* what;
    std::vector<DialogAction> actions;
    int result;
    std::string chosen;
  };
  // Text matches ignore case, and the result keeps the list's own spelling: "CUBE.SOL" yields
  // "cube.sol". Indexes count from zero, so 3 is "SHIP.SOL". The name field holds 12 characters,
  // so of the 16 letters typed "ABCDEFGHIJKL" remains.
  const Case cases[] = {
      {"select by text, then OK", {SelectAction(kFiles, "CUBE.SOL"), ClickAction(kOk)}, kOked, "cube.sol"},
      {"select by index, then OK", {SelectAction(kFiles, 3), ClickAction(kOk)}, kOked, "SHIP.SOL"},
      {"double-click by text", {DoubleClickAction(kFiles, "alpha.sol")}, kDoubleClicked, "ALPHA.SOL"},
      {"type, then OK", {TypeAction(kName, "SHIP"), ClickAction(kOk)}, kOked, "SHIP"},
      {"typing is cut to the limit", {TypeAction(kName, "ABCDEFGHIJKLMNOP"), ClickAction(kOk)}, kOked, "ABCDEFGHIJKL"},
      {"cancel", {SelectAction(kFiles, 1), ClickAction(kCancel)}, kCancelled, ""},
  };
  for (const Case& c : cases) {
    // Both resets are needed for each row. Without the first, the log would grow and entry 0 would
    // stay the first row's; without the second, the cancel row, which expects an empty name, would
    // still see the previous row's choice.
    ResetDialogs();
    run = SampleRun{};
    QueueDialogScript("SAMPLEDLG", c.actions);
    EXPECT_EQ(Show(), c.result) << c.what;
    EXPECT_EQ(run.chosen, c.chosen) << c.what;
    ASSERT_EQ(ShownDialogs().size(), 1u);
    // A script's click on OK and the host's fallback both return kOked; the ending proves that the
    // script did it.
    EXPECT_EQ(ShownDialogs()[0].ending, DialogEnding::Script) << c.what;
    EXPECT_TRUE(DialogScriptWentAsPlanned()) << c.what;
  }
}

TEST_F(DialogTest, ADoubleClickSelectsFirstAsTheRealListDoes) {
  QueueDialogScript("SAMPLEDLG", {SelectAction(kFiles, 1), DoubleClickAction(kFiles, 1)});
  EXPECT_EQ(Show(), kDoubleClicked);
  // Two actions give two notifications: the selection sends the change, and the double-click on
  // the same entry adds only its own.
  const std::vector<std::pair<int, std::intptr_t>> heard = {
      {kFiles, kListSelectionChanged}, {kFiles, kListDoubleClicked}};
  EXPECT_EQ(run.commands, heard);  // one selection only: the entry was selected already
  // The name field follows the selection because the procedure copies it there. For a list, Text
  // gives the selected entry.
  EXPECT_EQ(ShownDialogs()[0].Text(kName), "ALPHA.SOL");
  EXPECT_EQ(ShownDialogs()[0].Text(kFiles), "ALPHA.SOL");

  // Only the record is cleared. The log still holds the first showing, so entry 0 would not
  // describe the one below.
  run = SampleRun{};
  QueueDialogScript("SAMPLEDLG", {DoubleClickAction(kFiles, 2)});
  EXPECT_EQ(Show(), kDoubleClicked);
  // The same pair now comes from one action: double-clicking an unselected entry selects it first,
  // and the procedure hears of the change before the double-click.
  const std::vector<std::pair<int, std::intptr_t>> both = {
      {kFiles, kListSelectionChanged}, {kFiles, kListDoubleClicked}};
  EXPECT_EQ(run.commands, both);
}

// A refused action is noted and the script goes on with the next one. Of the seven actions only
// the first succeeds, which leaves six problems.
TEST_F(DialogTest, ImpossibleActionsAreRefusedAndReported) {
  QueueDialogScript("SAMPLEDLG", {
                                     TypeAction(kName, ""),  // OK greys
                                     ClickAction(kOk),       // so this cannot be done
                                     SelectAction(kFiles, "NOSUCH.SOL"),
                                     DoubleClickAction(kFiles, 9),
                                     TypeAction(kFolder, "static texts take no typing"),
                                     CheckAction(kLow, false),  // a radio button is unchecked by another
                                     ClickAction(77),
                                 });
  EXPECT_EQ(Show(), kCancelled);  // the default button is grey: Cancel ends it
  const ShownDialog& shown = ShownDialogs()[0];
  EXPECT_EQ(shown.ending, DialogEnding::CancelButton);
  EXPECT_FALSE(shown.Control(kOk)->enabled);
  EXPECT_EQ(shown.problems.size(), 6u);
  // Problems are logged in script order and name the control by its number, so the first is the
  // click on the greyed OK button.
  EXPECT_EQ(shown.problems[0], "could not click control 1");
  EXPECT_FALSE(DialogScriptWentAsPlanned());
}

// The first click ends the dialog, so the second has nothing to act on. It is reported with a
// description of the action rather than dropped silently.
TEST_F(DialogTest, ActionsLeftAfterTheEndAreReported) {
  QueueDialogScript("SAMPLEDLG", {ClickAction(kCancel), ClickAction(kOk)});
  EXPECT_EQ(Show(), kCancelled);
  ASSERT_EQ(ShownDialogs()[0].problems.size(), 1u);
  EXPECT_EQ(ShownDialogs()[0].problems[0], "the dialog ended before: click control 1");
}

TEST_F(DialogTest, CheckBoxesAndRadioButtons) {
  QueueDialogScript("SAMPLEDLG", {
                                     CheckAction(kBackup),        // toggles itself
                                     CheckAction(kTitles),        // the procedure checks it
                                     CheckAction(kTitles),        // already checked: nothing to do
                                     CheckAction(kHigh),          // the group follows
                                     CheckAction(kBackup, false),
                                     ClickAction(kOk),
                                 });
  EXPECT_EQ(Show(), kOked);
  const ShownDialog& shown = ShownDialogs()[0];
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  EXPECT_FALSE(shown.Control(kBackup)->checked);
  EXPECT_TRUE(shown.Control(kTitles)->checked);
  EXPECT_FALSE(shown.Control(kLow)->checked);
  EXPECT_FALSE(shown.Control(kMedium)->checked);
  EXPECT_TRUE(shown.Control(kHigh)->checked);
  // Six actions produce five clicks, because checking kTitles a second time sends nothing. kBackup
  // appears twice, once for setting and once for clearing. kLow loses its mark when kHigh is
  // checked, but the procedure gets no click for it.
  const std::vector<std::pair<int, std::intptr_t>> heard = {
      {kBackup, kButtonClicked}, {kTitles, kButtonClicked}, {kHigh, kButtonClicked}, {kBackup, kButtonClicked},
      {kOk, kButtonClicked}};
  EXPECT_EQ(run.commands, heard);
}

TEST_F(DialogTest, ScrollBarsAreMovedByTheProcedure) {
  QueueDialogScript("SAMPLEDLG", {ScrollAction(kLines, kScrollLineDown), ScrollAction(kLines, kScrollPageDown),
                                  ScrollAction(kLines, kScrollPageDown),  // clamped at 7
                                  ScrollAction(kLines, kScrollThumbTrack, 1), ScrollAction(kLines, kScrollThumbPosition, 99),
                                  ScrollAction(kLines, kScrollEnd), ClickAction(kOk)});
  EXPECT_EQ(Show(), kOked);
  // For line and page moves the second number is the position before the procedure acts: 2, then
  // 3, then 6, and the last page stops at 7. For thumb moves it is the requested position, already
  // limited to the range, so 99 arrives as 7.
  const std::vector<std::pair<std::uintptr_t, int>> heard = {{kScrollLineDown, 2},     {kScrollPageDown, 3},
                                                             {kScrollPageDown, 6},     {kScrollThumbTrack, 1},
                                                             {kScrollThumbPosition, 7}, {kScrollEnd, 1}};
  EXPECT_EQ(run.scrolls, heard);
  // The bar still stands at the tracked position 1: the thumb-position message that carried 7 did
  // not leave it there.
  EXPECT_EQ(ShownDialogs()[0].Control(kLines)->scrollPosition, 1);
}

// Scripts wait in a queue for each dialog name and are used in the order they were added, one per
// showing. A script for another name is left alone.
TEST_F(DialogTest, EachShowingTakesTheNextScriptAndTheOwnerWaits) {
  WindowSpec desc;
  desc.className = "frame";
  desc.rect = Rect{0, 0, 100, 100};
  WindowHandle frame = CreateWindow(desc);
  ASSERT_NE(frame, 0u);
  QueueDialogScript("SAMPLEDLG", {ClickAction(kCancel)});
  QueueDialogScript("SAMPLEDLG", {SelectAction(kFiles, 0), ClickAction(kOk)});
  QueueDialogScript("OTHER", {ClickAction(kOk)});
  EXPECT_EQ(Show(frame), kCancelled);
  EXPECT_EQ(Show(frame), kOked);
  EXPECT_EQ(run.chosen, "[..]");
  EXPECT_EQ(Show(frame), kOked);  // the queue is used up: the default button again
  // The owner must accept input again after the last showing, whether the dialogs ended by script
  // or by the default button.
  EXPECT_TRUE(IsWindowEnabled(frame));
  ASSERT_EQ(ShownDialogs().size(), 3u);
  EXPECT_EQ(ShownDialogs()[0].owner, frame);
  EXPECT_EQ(ShownDialogs()[2].ending, DialogEnding::DefaultButton);
  EXPECT_EQ(DialogScriptState().queued.at("OTHER").size(), 1u);
}

// The procedure does all the work while initialising: it writes each text into a field, reads it
// back as a number and stores the outcome for comparison after the dialog has closed.
TEST(DialogServices, NumbersAsTheOldSixteenBitFields) {
  ResetDialogs();
  struct Case {
    const char* text;
    bool isSigned;
    std::int32_t value;
    bool ok;
  };
  // Signed values run from -32768 to 32767 and unsigned ones from 0 to 65535. Blanks around the
  // number are accepted, blanks inside it are not. A failed reading gives 0, so only the flag
  // separates it from a real zero.
  static const Case cases[] = {
      {"42", true, 42, true},        {"  -7 ", true, -7, true},  {"-32768", true, -32768, true},
      {"32767", true, 32767, true},  {"32768", true, 0, false},  {"65535", false, 65535, true},
      {"65536", false, 0, false},    {"-1", false, 0, false},    {"", true, 0, false},
      {"12a", true, 0, false},       {"-", true, 0, false},      {"1 2", true, 0, false},
  };
  // The procedure is a lambda without captures, so what it shares with the test must be static. A
  // static list outlives one run of the test, hence the clear before use.
  static std::vector<std::tuple<std::string, std::int32_t, bool>> got;
  got.clear();
  auto procedure = [](DialogHandle d, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (message != kInitDialog) return 0;
    for (const Case& c : cases) {
      SetItemText(d, kName, c.text);
      // The flag starts out true so that a failed reading has to write false for its row to pass.
      bool ok = true;
      std::int32_t v = GetItemInt(d, kName, &ok, c.isSigned);
      got.emplace_back(c.text, v, ok);
    }
    SetItemInt(d, kName, -1234);
    // This extra entry holds the text SetItemInt wrote, which is why the list is one longer than
    // the cases.
    got.emplace_back(GetItemText(d, kName), 0, true);
    EndDialog(d, 5);
    return 1;
  };
  // This click is there to be left over: the dialog ends before any action runs, which must give
  // exactly one problem.
  QueueDialogScript("SAMPLEDLG", {ClickAction(kOk)});
  EXPECT_EQ(DialogBox(kTemplate, 0, procedure), 5);
  ASSERT_EQ(got.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(std::get<1>(got[i]), cases[i].value) << cases[i].text;
    EXPECT_EQ(std::get<2>(got[i]), cases[i].ok) << cases[i].text;
  }
  EXPECT_EQ(std::get<0>(got.back()), "-1234");
  // Ended while initialising: the waiting actions were never done, and that is reported.
  EXPECT_EQ(ShownDialogs()[0].ending, DialogEnding::Init);
  EXPECT_EQ(ShownDialogs()[0].problems.size(), 1u);
  ResetDialogs();
}

// Each note joins several results into one string, and the strings are compared in order after the
// dialog has closed. A change to a note must be matched in the expected list at the end.
TEST(DialogServices, ListsRadioRangesAndUnknownControls) {
  ResetDialogs();
  static std::vector<std::string> notes;
  notes.clear();
  auto procedure = [](DialogHandle d, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (message != kInitDialog) return 0;
    auto note = [](std::string s) { notes.push_back(std::move(s)); };
    ListAddString(d, kFiles, "b");
    ListSetSelection(d, kFiles, 0);
    ListAddString(d, kFiles, "a");  // goes before the selection, which stays on "b"
    ListAddString(d, kFiles, "B");  // equal entries keep their order
    // Gives "1abBb": the selection moved from 0 to 1 when "a" went in before it, the entries are
    // a, b, B, and the list's text is the selected "b".
    note(std::to_string(ListGetSelection(d, kFiles)) + ListGetText(d, kFiles, 0) + ListGetText(d, kFiles, 1) +
         ListGetText(d, kFiles, 2) + GetItemText(d, kFiles));
    // Gives "0-1": "A" finds "a" at index 0, and the missing "c" gives -1.
    note(std::to_string(ListFindString(d, kFiles, "A")) + std::to_string(ListFindString(d, kFiles, "c")));
    // An index past the end returns false and also clears the selection, so the note reads
    // "0-1[]", with an empty text for entry 7.
    bool inside = ListSetSelection(d, kFiles, 7);
    note(std::to_string(inside) + std::to_string(ListGetSelection(d, kFiles)) + "[" + ListGetText(d, kFiles, 7) + "]");
    ListReset(d, kFiles);
    note(std::to_string(ListGetCount(d, kFiles)));
    // Any check box or radio button in the range is unchecked.
    CheckButton(d, kBackup);
    CheckButton(d, kTitles);
    // Gives "1001" in the note below: kBackup lies outside the range and stays checked, kTitles is
    // cleared although it is a check box, and kMedium alone is set within the range.
    CheckRadioButton(d, kTitles, kHigh, kMedium);
    note(std::to_string(IsButtonChecked(d, kBackup)) + std::to_string(IsButtonChecked(d, kTitles)) +
         std::to_string(IsButtonChecked(d, kLow)) + std::to_string(IsButtonChecked(d, kMedium)));
    // Unknown controls and wrong kinds do nothing.
    SetItemText(d, 555, "x");
    CheckButton(d, kOk);
    int added = ListAddString(d, kName, "x");
    // Gives "0-100": empty text, unchecked, -1 for adding to something that is not a list, and no
    // item found for either id. A control with the unnamed id cannot be looked up.
    note(GetItemText(d, 555) + std::to_string(IsButtonChecked(d, kOk)) + std::to_string(added) +
         std::to_string(HasItem(d, 555)) + std::to_string(HasItem(d, kUnnamedControl)));
    ShowItem(d, kCancel, false);
    EnableItem(d, kOk, false);
    EndDialog(d, 3);
    EndDialog(d, 4);  // the first result counts
    return 1;
  };
  EXPECT_EQ(DialogBox(kTemplate, 0, procedure), 3);
  EXPECT_EQ(notes, (std::vector<std::string>{"1abBb", "0-1", "0-1[]", "0", "1001", "0-100"}));
  EXPECT_FALSE(ShownDialogs()[0].Control(kCancel)->visible);
  ResetDialogs();
}

TEST(DialogServices, DialogUnitsAndTemplateButtons) {
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height.
  // The right edge is (4 + 40) * 7 / 4 = 77, and the bottom is (8 + 12) * 15 / 8 = 37.5, cut to
  // 37.
  EXPECT_EQ(DialogToPixels(DialogRect{4, 8, 40, 12}, DialogBaseUnits{7, 15}), (Rect{7, 15, 77, 37}));
  EXPECT_EQ(DefaultButtonId(kTemplate), kOk);
  EXPECT_EQ(CancelButtonId(kTemplate), kCancel);
  static constexpr ControlTemplate kPlain[] = {
      {2, ControlKind::Button, "Close", {0, 0, 10, 10}, 0},
      {7, ControlKind::Button, "&Cancel", {0, 0, 10, 10}, 0},
  };
  const DialogTemplate plain = {"PLAIN", 0, "", {0, 0, 20, 20}, 0, kPlain};
  EXPECT_EQ(DefaultButtonId(plain), 0);
  EXPECT_EQ(CancelButtonId(plain), kIdCancel);  // id 2 wins over the text
  // Leaving out the first button removes id 2, so the cancel button is now found by its text, with
  // the "&" ignored.
  const DialogTemplate second = {"PLAIN", 0, "", {0, 0, 20, 20}, 0, std::span(kPlain).subspan(1)};
  EXPECT_EQ(CancelButtonId(second), 7);
}

// A procedure that opens a second dialog from a button and posts itself a message.
std::intptr_t Outer(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The pointer is stored only by the initialising branch below, so `run` must not be used before
  // that; the branches that use it handle later messages.
  SampleRun* run = reinterpret_cast<SampleRun*>(GetDialogData(d));
  if (message == kInitDialog) {
    SetDialogData(d, lParam);
    PostDialogMessage(d, kUserMessage + 3, 9, 0);
    return 1;
  }
  if (message == kUserMessage + 3) {
    // The id -3 marks this record as the posted message, so it cannot be mistaken for a control's
    // notification.
    run->commands.emplace_back(-3, static_cast<std::intptr_t>(wParam));
    return 1;
  }
  if (message == kCommand && static_cast<int>(wParam) == kOk) {
    // The inner dialog gets its own record, so its notifications stay out of the outer one. A
    // local is enough, since DialogBox does not return before the inner dialog ends.
    SampleRun inner;
    int answer = DialogBox(sample::kTemplate, 0, sample::Procedure, reinterpret_cast<std::intptr_t>(&inner));
    run->chosen = inner.chosen;
    EndDialog(d, answer + 10);
  }
  return message == kCommand;
}

TEST_F(DialogTest, DialogsNestAndPostedMessagesArrive) {
  static constexpr ControlTemplate kOuterControls[] = {{kOk, ControlKind::DefaultButton, "Go", {0, 0, 10, 10}, 0}};
  const DialogTemplate outer = {"OUTER", 60, "", {0, 0, 20, 20}, 0, kOuterControls};
  // The order of these two calls does not matter, because scripts are found by dialog name. The
  // click in OUTER opens SAMPLEDLG, which then takes its own script.
  QueueDialogScript("SAMPLEDLG", {SelectAction(kFiles, "ship.sol"), ClickAction(kOk)});
  QueueDialogScript("OUTER", {ClickAction(kOk)});
  // The inner OK returns 1 and Outer adds 10, so 11 shows that the inner result passed through the
  // outer procedure.
  EXPECT_EQ(DialogBox(outer, 0, Outer, reinterpret_cast<std::intptr_t>(&run)), 11);
  EXPECT_EQ(run.chosen, "SHIP.SOL");
  EXPECT_EQ(run.commands, (std::vector<std::pair<int, std::intptr_t>>{{-3, 9}}));
  ASSERT_EQ(ShownDialogs().size(), 2u);  // logged as they end: the inner one first
  EXPECT_EQ(ShownDialogs()[0].name, "SAMPLEDLG");
  EXPECT_EQ(ShownDialogs()[1].name, "OUTER");
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

// A backend that records what it is told and plays one user.
struct FakeBackend {
  // The hooks are static functions without an object, so their records are static too, and the
  // test clears the list before use.
  static inline std::vector<std::pair<int, ItemChange>> changes;
  static inline bool focusWasSet = false;
  // Takes the place of the host's script and fallback: it selects entry 2, presses Enter to reach
  // the default button, and returns true to report that the dialog was shown.
  static bool Play(DialogHandle d) {
    focusWasSet = GetFocusItem(d) == kName;  // the first tab stop
    UserSelect(d, kFiles, 2);
    UserPressEnter(d);
    return true;
  }
  static void Changed(DialogHandle, int id, ItemChange change, int) { changes.emplace_back(id, change); }
};

TEST_F(DialogTest, ABackendShowsTheChangesAndFeedsTheUser) {
  FakeBackend::changes.clear();
  DialogBackend backend;
  backend.run = FakeBackend::Play;
  backend.itemChanged = FakeBackend::Changed;
  backend.baseUnits = DialogBaseUnits{6, 13};
  SetDialogBackend(backend);
  QueueDialogScript("SAMPLEDLG", {ClickAction(kCancel)});  // not asked while a backend shows dialogs
  EXPECT_EQ(GetDialogBaseUnits().y, 13);
  // OK, not Cancel: the answer came from the backend's Enter key, and the queued script is still
  // waiting at the end.
  EXPECT_EQ(Show(), kOked);
  EXPECT_TRUE(FakeBackend::focusWasSet);
  EXPECT_EQ(run.chosen, "cube.sol");
  // Nothing from initialising; the procedure's answer to the selection, not the user's own.
  const std::vector<std::pair<int, ItemChange>> told = {{kName, ItemChange::Text}};
  EXPECT_EQ(FakeBackend::changes, told);
  EXPECT_EQ(ShownDialogs()[0].ending, DialogEnding::Host);
  EXPECT_EQ(DialogScriptState().queued.at("SAMPLEDLG").size(), 1u);

  // Clears the first showing and the unused script, so that entry 0 below is the failed one.
  ResetDialogs();
  DialogBackend failing;
  // Returning false means the backend could not show the dialog. The caller then gets
  // kDialogFailed, and the log records the cause.
  failing.run = [](DialogHandle) { return false; };
  SetDialogBackend(failing);
  EXPECT_EQ(Show(), kDialogFailed);
  EXPECT_EQ(ShownDialogs()[0].ending, DialogEnding::BackendFailed);
}

// After its one scripted click this dialog has no default or cancel button to fall back on, and
// its procedure never ends it. The host must give up with kDialogFailed instead of looping.
TEST_F(DialogTest, ADialogNothingEndsIsStuckNotHung) {
  static constexpr ControlTemplate kOnly[] = {{5, ControlKind::Button, "Apply", {0, 0, 10, 10}, 0}};
  const DialogTemplate stubborn = {"STUBBORN", 61, "", {0, 0, 20, 20}, 0, kOnly};
  auto ignore = [](DialogHandle, std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 1; };
  QueueDialogScript("STUBBORN", {ClickAction(5)});
  EXPECT_EQ(DialogBox(stubborn, 0, ignore), kDialogFailed);
  EXPECT_EQ(ShownDialogs()[0].ending, DialogEnding::Stuck);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// A dialog with one user-drawn control: it paints a count of its paints in grey levels and
// a dot where the mouse last went down.
struct Drawn {
  // Doubles as the grey level of the next fill, so a pixel's colour tells which paint produced it.
  int paints = 0;
  std::vector<std::tuple<std::uint32_t, int, Point>> mouse;
  // Stays empty if a paint finds no clip on its surface.
  std::optional<Rect> clip;
  int hostPumps = 0;  // the host's pumps a paint asked for, as a long drawing's poll for a click does
} g_drawn;

constexpr int kArea = 7;
constexpr ControlTemplate kDrawnControls[] = {
    {kArea, ControlKind::UserDrawn, "", {10, 10, 20, 10}, 0},
    {1, ControlKind::DefaultButton, "OK", {40, 10, 20, 10}, 0},
};
constexpr DialogTemplate kDrawnTemplate{"DRAWNDLG", 60, "Drawn", {0, 0, 80, 40}, 0, kDrawnControls};

std::intptr_t DrawnProc(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kDrawItem) {
    // A draw request carries the surface in lParam and the control's id in wParam.
    auto& s = *reinterpret_cast<Surface*>(lParam);
    ++g_drawn.paints;
    // Called in the middle of a paint on purpose: the test expects that the host's callback is not
    // reached from here.
    PumpHostInput();
    if (const Region* clip = s.DeviceClip()) g_drawn.clip = clip->Bounds();
    // The fill is far larger than the control, so only the clip keeps it off the rest of the
    // picture.
    s.FillRect(Rect{0, 0, 1000, 1000}, SolidBrush(Rgb(g_drawn.paints, g_drawn.paints, g_drawn.paints)));
    return static_cast<std::intptr_t>(wParam == kArea);
  }
  if (message == kLeftButtonDown || message == kMouseMove || message == kLeftButtonUp) {
    g_drawn.mouse.emplace_back(message, static_cast<int>(wParam), UnpackPoint(lParam));
    // Asks for the second paint; pressing and moving do not invalidate anything.
    if (message == kLeftButtonUp) InvalidateItem(d, kArea);
    return 1;
  }
  if (message == kCommand && wParam == 1) EndDialog(d, 1);
  return 0;
}

TEST_F(DialogTest, UserDrawnControlsPaintIntoThePictureAndGetTheMouse) {
  g_drawn = Drawn{};
  SetSurfaceFactory([](int w, int h) -> std::unique_ptr<Surface> { return std::make_unique<RasterSurface>(w, h); });
  WindowHostCallbacks host;
  host.pumpInput = [] { ++g_drawn.hostPumps; };
  SetWindowHostCallbacks(host);
  // Headless base units 8 x 16: the area is (20, 20)-(60, 40) of an 160 x 80 picture.
  QueueDialogScript("DRAWNDLG", {MouseAction(kArea, kLeftButtonDown, {25, 30}), MouseAction(kArea, kMouseMove, {70, 30}),
                                 MouseAction(kArea, kLeftButtonUp, {59, 39}), MouseAction(1, kLeftButtonUp, {45, 25}),
                                 ClickAction(1)});
  EXPECT_EQ(DialogBox(kDrawnTemplate, 0, DrawnProc), 1);
  const ShownDialog& shown = ShownDialogs().back();
  ASSERT_EQ(shown.problems.size(), 2u);  // outside the area, and not a user-drawn control
  EXPECT_EQ(shown.problems[0], "could not use the mouse in control 7");
  EXPECT_EQ(shown.problems[1], "could not use the mouse in control 1");
  // The points arrive in picture coordinates, not relative to the control. The move to x = 70 is
  // missing because the area ends at 60, while (59, 39) is the last pixel inside, since the right
  // and bottom edges do not belong to it.
  EXPECT_EQ(g_drawn.mouse, (std::vector<std::tuple<std::uint32_t, int, Point>>{
                               {kLeftButtonDown, kArea, {25, 30}}, {kLeftButtonUp, kArea, {59, 39}}}));
  EXPECT_EQ(g_drawn.paints, 2);  // before showing, and after the release invalidated it
  EXPECT_EQ(g_drawn.clip, (Rect{20, 20, 60, 40}));
  ASSERT_NE(shown.picture, nullptr);
  EXPECT_EQ(shown.picture->GetPixel(30, 30), Rgb(2, 2, 2));      // the second paint, clipped
  EXPECT_EQ(shown.picture->GetPixel(10, 10), Rgb(192, 192, 192));  // the face colour around it
  // Painting may happen inside the host's own paint: its event loop is not run from there.
  EXPECT_EQ(g_drawn.hostPumps, 0);
  // The same call outside a paint does reach the callback, which proves that the zero above was
  // not due to a missing callback.
  PumpHostInput();
  EXPECT_EQ(g_drawn.hostPumps, 1);
  // The callbacks and the surface factory are shared settings, so they are put back for the tests
  // that follow.
  SetWindowHostCallbacks(WindowHostCallbacks{});
  SetSurfaceFactory(nullptr);
}

}  // namespace
}  // namespace volmar
