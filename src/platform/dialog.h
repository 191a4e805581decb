// The generic dialog host: modal dialogs built from templates, driven by a dialog procedure
// through small control services. The controls' state lives here; a backend only shows it
// and reports what the user does. Without a backend a script answers each dialog.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// 0 is no dialog. Dialog handles are not window handles; they are never reused.
using DialogHandle = std::uint32_t;

// Every dialog procedure has this shape. It returns non-zero for a message it handled.
using DialogProc = std::intptr_t (*)(DialogHandle dialog, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam);

// Messages a dialog procedure hears. kCommand is the window message of the same number;
// numbers from kUserMessage on are the program's own (SendDialogMessage, PostDialogMessage).
enum DialogMessageId : std::uint32_t {
  // Before the dialog is shown; lParam: DialogBox's initParam. Returning non-zero gives the
  // focus to the first enabled tab stop; a procedure that set the focus itself returns 0.
  kInitDialog = 0x110,
  // A scroll bar control was used. wParam: a ScrollCode; lParam: PackScroll(id, position),
  // the position being the thumb's for kScrollThumbTrack and kScrollThumbPosition. A scroll
  // bar does not move itself: the procedure sets the new position.
  kDialogScroll = 0x114,
  // A user-drawn control is to be painted. wParam: its id; lParam: the Surface* of the
  // dialog's picture, in the dialog's client pixels, clipped to the control and already
  // filled with the dialog's face colour.
  kDrawItem = 0x2B,
  // The mouse in a user-drawn control arrives as the window messages of the three buttons
  // going down and up, and kMouseMove: wParam the control id,
  // lParam PackPoint of the position in the dialog's client pixels.
};

// kCommand from a control: wParam is the control id, lParam one of these.
enum ControlNotification : std::intptr_t {
  kButtonClicked = 0,        // buttons, check boxes, radio buttons; also Enter and Escape
  kEditChanged = 1,          // the user changed an edit's text
  kListSelectionChanged = 2, // the user selected a list or combo box entry
  kListDoubleClicked = 3,    // the user double-clicked a list entry (selected just before)
};

enum ScrollCode : std::uintptr_t {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,  // the thumb was let go at the position
  kScrollThumbTrack = 5,     // the thumb is being dragged through the position
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,  // the user let go of the bar
};
// The control id in the high 16 bits, the position (a signed 16-bit value) in the low 16.
constexpr std::intptr_t PackScroll(int id, int position) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(position) & 0xFFFFu) |
                                    ((static_cast<std::uint32_t>(id) & 0xFFFFu) << 16));
}
constexpr int ScrollControl(std::intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }
constexpr int ScrollPosition(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}

// What Escape and closing the window send when a template has no Cancel button of its own.
inline constexpr int kIdCancel = 2;
// What DialogBox returns when it could not run the dialog (or a script left it stuck).
inline constexpr int kDialogFailed = -1;

// ---- Running a dialog -------------------------------------------------------------------

// Builds the controls from the template, sends kInitDialog, shows the dialog modally through
// the backend (or answers it from the script) and returns the result given to EndDialog.
// The owner, when it is a live window, is disabled meanwhile. Dialogs may nest.
int DialogBox(const DialogTemplate& dialog, WindowHandle owner, DialogProc procedure,
              std::intptr_t initParam = 0);
// A modeless dialog: built, initialised and shown (headless: its scripted actions are kept
// for the pumps), then left running while the caller works. Each pump lets the user act on
// it: the backend's waiting events, or headless the next scripted action. Destroying it
// closes it (if the user did not) and logs it. The owner is not disabled here.
DialogHandle CreateModelessDialog(const DialogTemplate& dialog, WindowHandle owner, DialogProc procedure,
                                  std::intptr_t initParam = 0);
// False once the dialog has ended.
bool PumpModelessDialog(DialogHandle dialog);
void DestroyModelessDialog(DialogHandle dialog);
// Ends the dialog once the current message is handled; the first result given counts.
void EndDialog(DialogHandle dialog, int result);
bool IsDialog(DialogHandle dialog);  // running and not yet ended
const DialogTemplate* GetDialogTemplate(DialogHandle dialog);
WindowHandle GetDialogOwner(DialogHandle dialog);
// Keeps the mouse cursor inside the dialog's window while it is up, through the cursor clip
// of platform/window.h, and again wherever the dialog is moved; false frees the cursor. The
// cursor is freed anyway when the dialog is over.
void ConfineCursorToDialog(DialogHandle dialog, bool confine);
bool ConfinesCursor(DialogHandle dialog);
// The dialog's window rectangle in screen pixels: reported by the backend as its window is
// shown and moved (the cursor clip follows); a scripted dialog's is its template rectangle
// from the owner's client origin. None until known.
void SetDialogScreenRect(DialogHandle dialog, const Rect& screen);
std::optional<Rect> GetDialogScreenRect(DialogHandle dialog);
// One word of the procedure's own, kept with the dialog.
std::intptr_t GetDialogData(DialogHandle dialog);
void SetDialogData(DialogHandle dialog, std::intptr_t data);
// Calls the procedure at once; 0 for a dialog that is not running.
std::intptr_t SendDialogMessage(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam = 0,
                                std::intptr_t lParam = 0);
// Queues the message; the host delivers it after the message being handled. False when the
// dialog is not running.
bool PostDialogMessage(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam = 0,
                       std::intptr_t lParam = 0);

// ---- Control services -------------------------------------------------------------------
// Each takes the dialog and a control id; an unknown dialog or id does nothing and reads as
// empty, zero or false.

bool HasItem(DialogHandle dialog, int id);
ControlKind GetItemKind(DialogHandle dialog, int id);  // StaticText for an unknown id
// Static texts, edits, buttons and group boxes. Setting an edit's text does not notify the
// procedure; only the user's changes send kEditChanged.
void SetItemText(DialogHandle dialog, int id, std::string_view text);
std::string GetItemText(DialogHandle dialog, int id);
// The most characters the user may type into an edit; 0 is no limit.
void LimitItemText(DialogHandle dialog, int id, int maxCharacters);
int GetItemTextLimit(DialogHandle dialog, int id);
// Decimal numbers. Signed numbers are -32768..32767, unsigned 0..65535, as the old 16-bit
// fields held; blanks around the digits are allowed, nothing else. ok tells whether the text
// was such a number; a failure reads 0.
void SetItemInt(DialogHandle dialog, int id, std::int32_t value);
std::int32_t GetItemInt(DialogHandle dialog, int id, bool* ok = nullptr, bool isSigned = true);

// Check boxes and radio buttons.
void CheckButton(DialogHandle dialog, int id, bool checked = true);
bool IsButtonChecked(DialogHandle dialog, int id);
// Checks id and unchecks every other check box or radio button with an id in first..last.
void CheckRadioButton(DialogHandle dialog, int first, int last, int id);

void EnableItem(DialogHandle dialog, int id, bool enable);
bool IsItemEnabled(DialogHandle dialog, int id);
void ShowItem(DialogHandle dialog, int id, bool show);
bool IsItemVisible(DialogHandle dialog, int id);
void SetFocusItem(DialogHandle dialog, int id);
int GetFocusItem(DialogHandle dialog);  // 0 when no control has the focus

// List boxes and combo boxes (a combo box is a drop-down list; its text is the selected
// entry's). Entries are indexed from 0; -1 is no selection. A sorted list (kSorted) inserts
// in order, comparing without case, equal entries in the order they came; an insertion
// keeps the selection on the same entry.
void ListReset(DialogHandle dialog, int id);
int ListAddString(DialogHandle dialog, int id, std::string_view text);  // its index, or -1
int ListGetCount(DialogHandle dialog, int id);
std::string ListGetText(DialogHandle dialog, int id, int index);  // "" outside the list
// The first entry equal to text (without case) from index 0; -1 when there is none.
int ListFindString(DialogHandle dialog, int id, std::string_view text);
// -1 (or any index outside the list) clears the selection; false when it did.
bool ListSetSelection(DialogHandle dialog, int id, int index);
int ListGetSelection(DialogHandle dialog, int id);

// Scroll bar controls: a range (default 0..100) and a position kept inside it.
void SetItemScrollRange(DialogHandle dialog, int id, int minimum, int maximum);
void GetItemScrollRange(DialogHandle dialog, int id, int& minimum, int& maximum);
void SetItemScrollPos(DialogHandle dialog, int id, int position);
int GetItemScrollPos(DialogHandle dialog, int id);

// User-drawn controls. Each is painted once before the dialog shows and again after
// InvalidateItem, when the host next shows it (headless: after the current user action).
void InvalidateItem(DialogHandle dialog, int id);
// Paints the user-drawn controls that are invalid now; hosts call it before showing them.
void PaintDialogItems(DialogHandle dialog);
// The picture the user-drawn controls are painted into, the size of the dialog's client
// area; nullptr when the template has none or no surface could be made.
const Surface* DialogPicture(DialogHandle dialog);

// ---- Dialog units -----------------------------------------------------------------------

// The font measure that dialog units derive from: the average character width and the
// character height in pixels.
struct DialogBaseUnits {
  int x = 8, y = 16;
};
// x * baseX / 4 and y * baseY / 8, truncated, for the corners of the rectangle.
Rect DialogToPixels(const DialogRect& r, DialogBaseUnits base);
// The backend's base units (the headless default: 8 x 16).
DialogBaseUnits GetDialogBaseUnits();

// ---- What the user does ----------------------------------------------------------------
// Backends (and the script) report the user's actions through these; each changes the
// controls as the real control would and sends the notification. They refuse (false) what
// a user could not do: a missing, disabled or hidden control, or one of the wrong kind.

// Types text into an edit (cut to its limit) and sends kEditChanged.
bool UserSetText(DialogHandle dialog, int id, std::string_view text);
// Clicks a button, check box or radio button: an auto-check box toggles, an auto radio
// button checks itself and unchecks the others of its group, then kButtonClicked is sent.
bool UserClick(DialogHandle dialog, int id);
// Selects a list or combo box entry and sends kListSelectionChanged.
bool UserSelect(DialogHandle dialog, int id, int index);
// Double-clicks a list entry: selects it first if it was not (kListSelectionChanged), then
// sends kListDoubleClicked.
bool UserDoubleClick(DialogHandle dialog, int id, int index);
// Uses a scroll bar control: sends kDialogScroll with the code and, for thumb codes, the
// thumb's position (others carry the bar's current position).
bool UserScroll(DialogHandle dialog, int id, ScrollCode code, int thumbPosition = 0);
// Enter: clicks the default button if it is enabled. Escape (and closing the window):
// clicks the Cancel button, or sends kIdCancel when the template has none.
bool UserPressEnter(DialogHandle dialog);
void UserPressEscape(DialogHandle dialog);
// A mouse button or move (the window message) at a point of the dialog's client pixels
// inside a user-drawn control; false for another kind of control or a point outside it.
bool UserMouse(DialogHandle dialog, int id, std::uint32_t message, Point at);
// Hands the procedure the messages posted to it meanwhile; backends call it after each
// user action.
void DeliverPostedDialogMessages(DialogHandle dialog);

// The template's default button and Cancel button (id 2, else a button reading "Cancel");
// 0 when there is none.
int DefaultButtonId(const DialogTemplate& dialog);
int CancelButtonId(const DialogTemplate& dialog);

// ---- Backends ---------------------------------------------------------------------------

// What changed in a control, for a backend to show.
enum class ItemChange : std::uint8_t {
  Text,
  Check,
  Enabled,
  Visible,
  Focus,
  Limit,
  ListReset,
  ListAdded,      // index: where the entry went
  ListSelection,
  Scroll,         // range or position
  Drawing,        // a user-drawn control was invalidated
};

// A host that shows dialogs; any hook may be empty except run.
struct DialogBackend {
  // Shows the dialog (already initialised) modally and returns once it has ended; false
  // when it could not be shown.
  bool (*run)(DialogHandle dialog) = nullptr;
  // The procedure changed a control of a running dialog.
  void (*itemChanged)(DialogHandle dialog, int id, ItemChange change, int index) = nullptr;
  // EndDialog was called: close the window so that run returns.
  void (*ended)(DialogHandle dialog) = nullptr;
  // A message was posted: arrange for DeliverPostedDialogMessages to be called soon.
  void (*messagePosted)(DialogHandle dialog) = nullptr;
  // Modeless dialogs: show without waiting, hand over the user's waiting events, and take
  // the window away for good.
  void (*show)(DialogHandle dialog) = nullptr;
  void (*pump)() = nullptr;
  void (*destroyed)(DialogHandle dialog) = nullptr;
  DialogBaseUnits baseUnits;
  Colour faceColour = Rgb(192, 192, 192);  // what user-drawn controls are filled with first
};
// A backend without run puts the script back in charge.
void SetDialogBackend(const DialogBackend& backend);

// ---- The script and the log -------------------------------------------------------------

// One user action of a script.
enum class DialogActionKind : std::uint8_t { SetText, Check, Uncheck, Select, DoubleClick, Click, Scroll, Mouse, Wait };
struct DialogAction {
  DialogActionKind kind = DialogActionKind::Click;
  int id = 0;
  std::string text;  // SetText: what is typed; Select, DoubleClick: the entry (when index < 0)
  int index = -1;    // Select, DoubleClick: the entry; Scroll: the ScrollCode
  int position = 0;  // Scroll: the thumb position
  std::uint32_t message = 0;  // Mouse: the window message
  Point at;                   // Mouse: in the dialog's client pixels
};
DialogAction TypeAction(int id, std::string_view text);
DialogAction CheckAction(int id, bool checked = true);  // clicks it unless it already is so
DialogAction SelectAction(int id, int index);
DialogAction SelectAction(int id, std::string_view entry);  // found without case
DialogAction DoubleClickAction(int id, int index);
DialogAction DoubleClickAction(int id, std::string_view entry);
DialogAction ClickAction(int id);
// The user does nothing this time: a modeless dialog's pump passes without an action.
DialogAction WaitAction();
DialogAction ScrollAction(int id, ScrollCode code, int thumbPosition = 0);
DialogAction MouseAction(int id, std::uint32_t message, Point at);

// How a logged dialog came to its end.
enum class DialogEnding : std::uint8_t {
  Host,           // shown by the backend; the user ended it
  Init,           // the procedure ended it while initialising
  Script,         // the procedure ended it during the scripted actions
  DefaultButton,  // the actions (if any) ran out: the default button was pressed
  CancelButton,   // ... and with no usable default button, the Cancel button
  Stuck,          // nothing ended it; DialogBox returned kDialogFailed
  BackendFailed,  // the backend could not show it; kDialogFailed
};

// A control as the dialog ended.
struct ControlSnapshot {
  int id = 0;
  ControlKind kind = ControlKind::StaticText;
  std::string text;  // a list's or combo box's selected entry
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  int selection = -1;
  std::vector<std::string> entries;  // lists and combo boxes
  int scrollPosition = 0;
};

struct ShownDialog {
  std::string name;
  int number = 0;
  WindowHandle owner = 0;
  int result = 0;
  DialogEnding ending = DialogEnding::Host;
  std::vector<ControlSnapshot> controls;  // every control with an id, in template order
  // The user-drawn controls' picture as the script left it (kept for scripted dialogs only).
  std::shared_ptr<const Surface> picture;
  // Scripted actions that a user could not have done (and so were not), described.
  std::vector<std::string> problems;
  const ControlSnapshot* Control(int id) const;  // nullptr when there is none
  std::string Text(int id) const;                // "" when there is none
};

struct DialogScript {
  // By template name, one list of actions per showing, first in first out.
  std::map<std::string, std::deque<std::vector<DialogAction>>, std::less<>> queued;
  std::vector<ShownDialog> log;
};
DialogScript& DialogScriptState();
void QueueDialogScript(std::string_view templateName, std::vector<DialogAction> actions);
const std::vector<ShownDialog>& ShownDialogs();
// True when every dialog so far had a script, every action was possible and the procedure
// ended the dialog during it.
bool DialogScriptWentAsPlanned();

// Forgets the script, the log and the backend; dialogs still running are abandoned.
void ResetDialogs();

}  // namespace volmar
