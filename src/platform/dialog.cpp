// The dialog host: the controls' state of every running dialog, the control services, the
// user's actions, the modal run through a backend or the script, and the log.
#include "platform/dialog.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "platform/window.h"

namespace volmar {
namespace {

// The live state of one control. CreateDialogState fills it from the template; after that the
// control services and the User functions change it, and Snapshot copies it into the log. For a
// list, text mirrors the selected entry and is empty when nothing is selected.
struct ControlState {
  int id = kUnnamedControl;
  ControlKind kind = ControlKind::StaticText;
  std::uint32_t style = 0;
  std::string text;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  // The most characters UserSetText accepts; 0 means no limit. Text set by the program through
  // SetItemText is not cut to it.
  int limit = 0;
  std::vector<std::string> entries;
  int selection = -1;
  int scrollMin = 0, scrollMax = 100, scrollPos = 0;
  bool invalid = true;  // a user-drawn control waiting to be painted
};

// A message waiting for DeliverPostedDialogMessages, which hands it to the procedure in the order
// of posting.
struct PostedMessage {
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

// Everything a running dialog owns. The entry outlives EndDialog, which just sets ended and
// result, so the values can still be read until LogAndForget copies and erases them.
struct DialogState {
  // Not owned: the template must stay alive as long as the dialog, since control rectangles and
  // button ids are read from it later.
  const DialogTemplate* layout = nullptr;
  WindowHandle owner = 0;
  DialogProc procedure = nullptr;
  // Painting and UserMouse use a control's index here to look up its rectangle in the template, so
  // nothing may be inserted, removed or reordered after creation.
  std::vector<ControlState> controls;  // in template order, the unnamed ones too
  bool ended = false;
  int result = 0;
  bool shown = false;  // handed to the backend
  int focus = 0;
  std::intptr_t data = 0;
  // The queue is emptied after initialising and after each user action that reaches the procedure.
  std::deque<PostedMessage> posted;
  std::shared_ptr<Surface> picture;  // where user-drawn controls are painted
  std::optional<Rect> screenRect;      // the dialog window on the screen, once known
  bool confinesCursor = false;
};

struct DialogHostState {
  // Stable addresses, since procedures call the services while others are being run.
  std::map<DialogHandle, std::unique_ptr<DialogState>> running;
  // Counts upwards and is left alone by ResetDialogs, so a handle kept from before a reset does
  // not match a dialog made afterwards.
  DialogHandle nextHandle = 1;
  DialogBackend backend;
  DialogScript script;
};

DialogHostState& Host() {
  static DialogHostState state;
  return state;
}

// Null for a dialog that is unknown or already forgotten. An ended dialog is still found until it
// is logged; IsDialog is the test that excludes it.
DialogState* Find(DialogHandle dialog) {
  auto it = Host().running.find(dialog);
  return it == Host().running.end() ? nullptr : it->second.get();
}

// Unnamed controls share one id, so a search for it is refused. With duplicate ids the first in
// template order wins.
ControlState* FindItem(DialogState* d, int id) {
  if (!d || id == kUnnamedControl) return nullptr;
  for (ControlState& c : d->controls)
    if (c.id == id) return &c;
  return nullptr;
}

ControlState* FindItem(DialogHandle dialog, int id) { return FindItem(Find(dialog), id); }

// Tells the backend while the dialog is up. During kInitDialog nothing is shown yet: the
// backend builds the dialog from the state initialising left.
void Changed(DialogHandle dialog, int id, ItemChange change, int index = 0) {
  DialogState* d = Find(dialog);
  if (d && d->shown && !d->ended && Host().backend.itemChanged) Host().backend.itemChanged(dialog, id, change, index);
}

// These three groups decide which services and user actions apply to a control; a call for the
// wrong kind is ignored or returns a failure value.
bool IsButtonKind(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }
bool IsCheckKind(ControlKind k) { return k == ControlKind::CheckBox || k == ControlKind::RadioButton; }
bool IsListKind(ControlKind k) { return k == ControlKind::ListBox || k == ControlKind::ComboBox; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts to unsigned char are needed: tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool LessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// A button's text without its mnemonic marks.
std::string WithoutMnemonic(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The mark is skipped and the character after it is taken as it stands: "&Cancel" gives
    // "Cancel" and "Save && Quit" gives "Save & Quit". A lone mark at the very end is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The single way into a dialog procedure. It does not test ended, so callers that must not reach
// an ended dialog check that first. The procedure may end or reset the dialog, so a pointer from
// Find or FindItem taken before the call must not be used after it.
std::intptr_t Call(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  DialogState* d = Find(dialog);
  if (!d || !d->procedure) return 0;
  return d->procedure(dialog, message, wParam, lParam);
}

// Sends a control's notification, then whatever the procedure posted while handling it.
void Notify(DialogHandle dialog, int id, ControlNotification code) {
  Call(dialog, kCommand, static_cast<std::uintptr_t>(id), code);
  DeliverPostedDialogMessages(dialog);
}

// A control a user can reach: there, enabled and shown.
ControlState* Reachable(DialogHandle dialog, int id) {
  DialogState* d = Find(dialog);
  ControlState* c = FindItem(d, id);
  if (!c || d->ended || !c->enabled || !c->visible) return nullptr;
  return c;
}

// The radio buttons of c's group: from the control that starts the group up to the next.
void CheckInGroup(DialogState& d, const ControlState& c) {
  // The position comes from the address, so c has to be an element of d.controls and not a copy.
  std::size_t at = static_cast<std::size_t>(&c - d.controls.data());
  std::size_t first = at;
  while (first > 0 && !(d.controls[first].style & kGroup)) --first;
  // Starts after c itself, so that a c carrying kGroup begins its own group instead of ending it.
  // With kGroup on controls 2 and 6 and a click on 4, first is 2 and end is 6, so 2 to 5 are gone
  // through.
  std::size_t end = at + 1;
  while (end < d.controls.size() && !(d.controls[end].style & kGroup)) ++end;
  for (std::size_t i = first; i < end; ++i)
    if (d.controls[i].kind == ControlKind::RadioButton) d.controls[i].checked = i == at;
}

// The focus the dialog starts with when the procedure left it to the host.
int FirstTabStop(const DialogState& d) {
  // Template order is the tab order. Disabled and hidden controls are passed over as they stand
  // after kInitDialog, and 0 means that no control has the focus.
  for (const ControlState& c : d.controls)
    if (c.id != kUnnamedControl && (c.style & kTabStop) && c.enabled && c.visible) return c.id;
  return 0;
}

// A full copy, entries included, because the log outlives the dialog state.
ControlSnapshot Snapshot(const ControlState& c) {
  ControlSnapshot s;
  s.id = c.id;
  s.kind = c.kind;
  s.text = c.text;
  s.checked = c.checked;
  s.enabled = c.enabled;
  s.visible = c.visible;
  s.selection = c.selection;
  s.entries = c.entries;
  s.scrollPosition = c.scrollPos;
  return s;
}

// ---- The script ---------------------------------------------------------------------------

std::string Describe(const DialogAction& a) {
  // Indexed by the action kind's numeric value, so the order must follow DialogActionKind, and a
  // new kind needs its words at the same place.
  static const char* const kNames[] = {"type into", "check", "uncheck", "select in", "double-click in", "click",
                                       "scroll", "use the mouse in", "wait at"};
  std::string s = kNames[static_cast<int>(a.kind)];
  s += " control " + std::to_string(a.id);
  if (!a.text.empty()) s += " \"" + a.text + "\"";
  if (a.kind == DialogActionKind::Select || a.kind == DialogActionKind::DoubleClick) {
    // An entry given by text has been named already; the index is written when the text is empty.
    if (a.text.empty()) s += " entry " + std::to_string(a.index);
  }
  return s;
}

// The entry an action means, or -1.
int ActionEntry(DialogHandle dialog, const DialogAction& a) {
  // An index of 0 or more takes precedence over the text. One past the end gives -1 instead of
  // falling back to the text.
  if (a.index >= 0) return a.index < ListGetCount(dialog, a.id) ? a.index : -1;
  return ListFindString(dialog, a.id, a.text);
}

// Goes through the same User functions as a real user's input, so a script cannot operate a
// control that is hidden, disabled or of the wrong kind. False means that the action was not
// possible, and the caller records it as a problem.
bool Perform(DialogHandle dialog, const DialogAction& a) {
  switch (a.kind) {
    case DialogActionKind::SetText:
      return UserSetText(dialog, a.id, a.text);
    case DialogActionKind::Check:
    case DialogActionKind::Uncheck: {
      ControlState* c = Reachable(dialog, a.id);
      if (!c || !IsCheckKind(c->kind)) return false;
      bool want = a.kind == DialogActionKind::Check;
      // Already in the wanted state: a click would toggle an automatic check box the wrong way, so
      // none is sent and the procedure hears nothing.
      if (c->checked == want) return true;
      // A user cannot uncheck a radio button, only check another one.
      if (c->kind == ControlKind::RadioButton && !want) return false;
      // True says that the click was delivered. For a control without kAutoCheck the mark changes
      // only if the procedure sets it.
      return UserClick(dialog, a.id);
    }
    case DialogActionKind::Select: {
      int entry = ActionEntry(dialog, a);
      return entry >= 0 && UserSelect(dialog, a.id, entry);
    }
    case DialogActionKind::DoubleClick: {
      int entry = ActionEntry(dialog, a);
      return entry >= 0 && UserDoubleClick(dialog, a.id, entry);
    }
    case DialogActionKind::Click:
      return UserClick(dialog, a.id);
    case DialogActionKind::Scroll:
      // ScrollAction stored the scroll code in index, which has no other use for this kind.
      return UserScroll(dialog, a.id, static_cast<ScrollCode>(a.index), a.position);
    case DialogActionKind::Mouse:
      return UserMouse(dialog, a.id, a.message, a.at);
    case DialogActionKind::Wait:
      return true;
  }
  return false;
}

// The headless answer: the actions in order, then the default (or Cancel) button if the
// dialog is still up, so that a script that fell short cannot hang a test.
DialogEnding RunScript(DialogHandle dialog, const std::vector<DialogAction>& actions,
                       std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!IsDialog(dialog)) {
      problems.push_back("the dialog ended before: " + Describe(actions[i]));
      // Goes on instead of stopping, so that each action left over is reported.
      continue;
    }
    if (!Perform(dialog, actions[i])) problems.push_back("could not " + Describe(actions[i]));
    // Repaints what the action invalidated, so the next action and the logged picture see the
    // current drawing.
    PaintDialogItems(dialog);
  }
  if (!IsDialog(dialog)) return DialogEnding::Script;
  const DialogTemplate& layout = *Find(dialog)->layout;
  int def = DefaultButtonId(layout);
  // The default button may merely show a complaint and leave the dialog up, so IsDialog is asked
  // again before this counts as the ending. If it is still up, Cancel is tried next.
  if (def && UserClick(dialog, def) && !IsDialog(dialog)) return DialogEnding::DefaultButton;
  int cancel = CancelButtonId(layout);
  if (IsDialog(dialog) && cancel && UserClick(dialog, cancel) && !IsDialog(dialog)) return DialogEnding::CancelButton;
  // Neither button ended it. DialogBox then ends it by force with kDialogFailed.
  if (IsDialog(dialog)) return DialogEnding::Stuck;
  return DialogEnding::DefaultButton;
}

}  // namespace

// ---- Running a dialog -------------------------------------------------------------------

namespace {

// The controls built from the template; the dialog is running from here on.
DialogHandle CreateDialogState(const DialogTemplate& layout, WindowHandle owner, DialogProc procedure) {
  DialogHostState& host = Host();
  DialogHandle dialog = host.nextHandle++;
  auto state = std::make_unique<DialogState>();
  state->layout = &layout;
  state->owner = owner;
  state->procedure = procedure;
  for (const ControlTemplate& t : layout.controls) {
    ControlState c;
    c.id = t.id;
    c.kind = t.kind;
    c.style = t.style;
    // A list's text stands for its selected entry, and a new list has none, so the template's text
    // is not taken over.
    if (!IsListKind(t.kind)) c.text = std::string(t.text);
    c.enabled = !(t.style & kDisabled);
    c.visible = !(t.style & kHidden);
    state->controls.push_back(std::move(c));
  }
  // A drawing surface is made only for templates with a user-drawn control. Without one, picture
  // stays null and PaintDialogItems returns at once.
  const bool drawn = std::any_of(layout.controls.begin(), layout.controls.end(),
                                 [](const ControlTemplate& t) { return t.kind == ControlKind::UserDrawn; });
  if (drawn) {
    // The rectangle starts at 0, 0, so its right and bottom are also the surface's width and
    // height.
    const Rect client = DialogToPixels(DialogRect{0, 0, layout.rect.width, layout.rect.height}, GetDialogBaseUnits());
    state->picture = CreateSurface(client.right, client.bottom);
    if (state->picture) state->picture->FillRect(client, SolidBrush(host.backend.faceColour));
  }
  // A scripted dialog stands where its template puts it, from the owner's client area; a
  // backend reports where its window really is.
  if (!host.backend.run) {
    const Point origin = IsWindow(owner) ? ClientToScreen(owner, Point{0, 0}) : Point{0, 0};
    const Rect r = DialogToPixels(layout.rect, GetDialogBaseUnits());
    state->screenRect = Rect{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
  }
  // The local pointer is empty after this move; from here on the state is reached through Find.
  host.running[dialog] = std::move(state);
  return dialog;
}

// The next scripted showing of a template, taken now so that each showing uses up its own
// list even when it ends early.
std::optional<std::vector<DialogAction>> TakeScript(const DialogTemplate& layout) {
  DialogHostState& host = Host();
  if (host.backend.run) return std::nullopt;
  auto it = host.script.queued.find(layout.name);
  // No list is told apart from an empty one: nullopt makes the caller note "no script for the
  // dialog", while a queued empty list is accepted as a script of no actions.
  if (it == host.script.queued.end() || it->second.empty()) return std::nullopt;
  std::vector<DialogAction> actions = std::move(it->second.front());
  it->second.pop_front();
  return actions;
}

// Runs before the dialog is marked shown, so changes made here raise no itemChanged call. Posted
// messages are delivered before painting, so the first picture includes their effect.
void InitialiseDialog(DialogHandle dialog, std::intptr_t initParam) {
  std::intptr_t wantsFocus = Call(dialog, kInitDialog, 0, initParam);
  // A nonzero answer lets the host choose, replacing a focus the procedure may have set itself;
  // with 0 the procedure's SetFocusItem stands. The dialog is looked up again because the call may
  // have ended or reset it.
  if (DialogState* d = Find(dialog); d && wantsFocus && !d->ended) d->focus = FirstTabStop(*d);
  DeliverPostedDialogMessages(dialog);
  PaintDialogItems(dialog);
}

// Logs the dialog as it ended and forgets it; its result, or kDialogFailed when it was
// abandoned meanwhile.
int LogAndForget(DialogHandle dialog, DialogEnding ending, std::vector<std::string> problems) {
  // However the dialog ended, the cursor is free again.
  ConfineCursorToDialog(dialog, false);
  DialogHostState& host = Host();
  auto it = host.running.find(dialog);
  // ResetDialogs has removed the dialog, so there is neither a result nor anything to log.
  if (it == host.running.end()) return kDialogFailed;
  DialogState& d = *it->second;
  ShownDialog shown;
  shown.name = std::string(d.layout->name);
  shown.number = d.layout->number;
  shown.owner = d.owner;
  shown.result = d.result;
  shown.ending = ending;
  for (const ControlState& c : d.controls)
    if (c.id != kUnnamedControl) shown.controls.push_back(Snapshot(c));
  shown.problems = std::move(problems);
  if (!host.backend.run) shown.picture = d.picture;
  // Taken before the erase, which destroys d.
  int result = d.result;
  host.running.erase(it);
  host.script.log.push_back(std::move(shown));
  return result;
}

// What a modeless dialog keeps besides its state: the scripted actions not yet done.
struct ModelessState {
  std::deque<DialogAction> actions;
  // Tells a dialog whose script has been used up from one that had none; the empty queue alone
  // would look the same.
  bool scripted = false;
  std::vector<std::string> problems;
};
std::map<DialogHandle, ModelessState>& Modeless() {
  static std::map<DialogHandle, ModelessState> state;
  return state;
}

}  // namespace

// Runs a modal dialog from creation to its log entry and returns the EndDialog result. The script
// is taken before initialising, since kInitDialog may end the dialog or open another one from the
// same template, which would then take the next list.
int DialogBox(const DialogTemplate& layout, WindowHandle owner, DialogProc procedure, std::intptr_t initParam) {
  DialogHostState& host = Host();
  DialogHandle dialog = CreateDialogState(layout, owner, procedure);
  std::optional<std::vector<DialogAction>> actions = TakeScript(layout);

  bool ownerWasEnabled = IsWindow(owner) && EnableWindow(owner, false);
  std::vector<std::string> problems;
  DialogEnding ending = DialogEnding::Host;
  InitialiseDialog(dialog, initParam);

  if (!IsDialog(dialog)) {
    ending = DialogEnding::Init;
    if (actions && !actions->empty()) problems.push_back("the dialog ended while initialising; no action was done");
  } else if (host.backend.run) {
    // Set before run, so that changes made by the procedure while the backend shows the dialog are
    // passed to itemChanged.
    Find(dialog)->shown = true;
    if (!host.backend.run(dialog)) {
      ending = DialogEnding::BackendFailed;
      // Does nothing if the procedure has ended the dialog already, so a result given earlier is
      // kept.
      EndDialog(dialog, kDialogFailed);
    }
  } else {
    ending = RunScript(dialog, actions ? *actions : std::vector<DialogAction>{}, problems);
    // Placed first, ahead of problems that follow from the missing script. The dialog is still
    // answered by its default or Cancel button.
    if (!actions) problems.insert(problems.begin(), "no script for the dialog");
    if (ending == DialogEnding::Stuck) EndDialog(dialog, kDialogFailed);
  }
  // The owner is looked up again because a procedure may have destroyed it while the dialog ran.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, true);
  // ResetDialogs inside a procedure abandons the dialog; there is nothing left to log.
  return LogAndForget(dialog, ending, std::move(problems));
}

// Returns at once with the dialog still running. The caller then calls PumpModelessDialog
// repeatedly and finally DestroyModelessDialog, which writes the log entry. That last call is
// needed even if the dialog ended while initialising, because nothing else logs and forgets it.
DialogHandle CreateModelessDialog(const DialogTemplate& layout, WindowHandle owner, DialogProc procedure,
                                  std::intptr_t initParam) {
  DialogHostState& host = Host();
  DialogHandle dialog = CreateDialogState(layout, owner, procedure);
  // Entered before kInitDialog runs, so the handle is already known as modeless if the procedure
  // uses it.
  ModelessState& m = Modeless()[dialog];
  if (std::optional<std::vector<DialogAction>> actions = TakeScript(layout)) {
    m.actions.assign(actions->begin(), actions->end());
    m.scripted = true;
  }
  InitialiseDialog(dialog, initParam);
  if (IsDialog(dialog) && host.backend.show) {
    Find(dialog)->shown = true;
    host.backend.show(dialog);
  }
  return dialog;
}

// One turn of the caller's loop: the backend handles its events, or one scripted action is done.
// False tells the caller that the dialog has ended or is gone.
bool PumpModelessDialog(DialogHandle dialog) {
  DialogHostState& host = Host();
  if (!IsDialog(dialog)) return false;
  if (host.backend.pump) {
    host.backend.pump();
  } else if (auto it = Modeless().find(dialog); it != Modeless().end() && !it->second.actions.empty()) {
    DialogAction a = it->second.actions.front();
    // Taken off before it is done, so an action that fails is reported once and not tried again in
    // the next turn.
    it->second.actions.pop_front();
    if (!Perform(dialog, a)) it->second.problems.push_back("could not " + Describe(a));
  }
  return IsDialog(dialog);
}

void DestroyModelessDialog(DialogHandle dialog) {
  auto it = Modeless().find(dialog);
  if (it == Modeless().end()) return;
  // Moved out and erased first, so a second call for the same handle, for instance from a backend
  // callback below, returns at the test above.
  ModelessState m = std::move(it->second);
  Modeless().erase(it);
  DialogState* d = Find(dialog);
  if (!d) return;
  // Read before EndDialog below sets ended; it separates a dialog that ended through its own
  // procedure from one the program takes down.
  const bool byUser = d->ended;
  const bool shown = d->shown;
  if (!d->ended) EndDialog(dialog, 0);
  // Comes after ended, and while the state still exists, so the backend can still query the dialog
  // in this call.
  if (shown && Host().backend.destroyed) Host().backend.destroyed(dialog);
  for (const DialogAction& a : m.actions) m.problems.push_back("the dialog was gone before: " + Describe(a));
  if (!shown && !m.scripted) m.problems.insert(m.problems.begin(), "no script for the dialog");
  // A shown dialog counts as Host. Otherwise it is Script if it had ended by itself, and Init if
  // the program took it down while it was up. DialogScriptWentAsPlanned accepts all three, so
  // unfinished actions show up through problems.
  DialogEnding ending = shown ? DialogEnding::Host : byUser ? DialogEnding::Script : DialogEnding::Init;
  LogAndForget(dialog, ending, std::move(m.problems));
}

// Marks the end without removing anything, so a procedure may call it and go on using the control
// services until it returns. The first call fixes the result; later ones are ignored.
void EndDialog(DialogHandle dialog, int result) {
  DialogState* d = Find(dialog);
  if (!d || d->ended) return;
  d->ended = true;
  d->result = result;
  if (Host().backend.ended) Host().backend.ended(dialog);
}

bool IsDialog(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d && !d->ended;
}

const DialogTemplate* GetDialogTemplate(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->layout : nullptr;
}

WindowHandle GetDialogOwner(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->owner : 0;
}

void ConfineCursorToDialog(DialogHandle dialog, bool confine) {
  DialogState* d = Find(dialog);
  // A release counts only for a dialog that holds the cursor. LogAndForget releases for every
  // dialog, and without this test a nested dialog that never confined the cursor would free it for
  // the one beneath.
  if (!d || (!confine && !d->confinesCursor)) return;
  d->confinesCursor = confine;
  if (!confine) {
    ClipCursor(std::nullopt);
  } else if (d->screenRect) {
    ClipCursor(*d->screenRect);
  }
}

bool ConfinesCursor(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d && d->confinesCursor;
}

void SetDialogScreenRect(DialogHandle dialog, const Rect& screen) {
  DialogState* d = Find(dialog);
  if (!d) return;
  d->screenRect = screen;
  // The clip follows the window when it moves while holding the cursor.
  if (d->confinesCursor) ClipCursor(screen);
}

std::optional<Rect> GetDialogScreenRect(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->screenRect : std::nullopt;
}

std::intptr_t GetDialogData(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->data : 0;
}

void SetDialogData(DialogHandle dialog, std::intptr_t data) {
  if (DialogState* d = Find(dialog)) d->data = data;
}

std::intptr_t SendDialogMessage(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  // Runs the procedure at once, unlike PostDialogMessage, and does not deliver posted messages
  // afterwards.
  return IsDialog(dialog) ? Call(dialog, message, wParam, lParam) : 0;
}

bool PostDialogMessage(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  DialogState* d = Find(dialog);
  if (!d || d->ended) return false;
  d->posted.push_back(PostedMessage{message, wParam, lParam});
  // Tells the backend that something is waiting. Without a backend the queue is delivered after
  // the next user action.
  if (Host().backend.messagePosted) Host().backend.messagePosted(dialog);
  return true;
}

void InvalidateItem(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  if (!c || c->kind != ControlKind::UserDrawn) return;
  // Just marks the control; the drawing is done by the next PaintDialogItems.
  c->invalid = true;
  Changed(dialog, id, ItemChange::Drawing);
}

void PaintDialogItems(DialogHandle dialog) {
  const HostPaintInProgress painting;  // the host may be painting the dialog right now
  // By index and looked up afresh: a procedure may end the dialog or reset everything.
  for (std::size_t i = 0;; ++i) {
    DialogState* d = Find(dialog);
    if (!d || d->ended || !d->picture || i >= d->controls.size()) return;
    ControlState& c = d->controls[i];
    // A hidden control keeps its invalid mark, so it is painted by the first pass after it is
    // shown.
    if (c.kind != ControlKind::UserDrawn || !c.invalid || !c.visible) continue;
    // Cleared before the call, so that a procedure invalidating the control while drawing gets
    // another painting in a later pass.
    c.invalid = false;
    // A counted reference of its own keeps the surface alive if the procedure resets all dialogs
    // while drawing.
    std::shared_ptr<Surface> picture = d->picture;
    const Rect r = DialogToPixels(d->layout->controls[i].rect, GetDialogBaseUnits());
    // The picture is shared by the whole dialog, so the clip keeps one control's drawing off its
    // neighbours.
    picture->SetClipRect(r);
    picture->FillRect(r, SolidBrush(Host().backend.faceColour));
    Call(dialog, kDrawItem, static_cast<std::uintptr_t>(c.id), reinterpret_cast<std::intptr_t>(picture.get()));
    // The procedure may have set its own mapping. The next control's rectangle is in pixels, so
    // the default mapping has to be back before it is used.
    picture->SetMapping(Mapping{});
    picture->ClearClip();
  }
}

const Surface* DialogPicture(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->picture.get() : nullptr;
}

void DeliverPostedDialogMessages(DialogHandle dialog) {
  // Looked up afresh each time: a procedure may end the dialog or reset everything.
  while (DialogState* d = Find(dialog)) {
    if (d->ended || d->posted.empty()) return;
    PostedMessage m = d->posted.front();
    // Removed before the call, so that a nested delivery started by the procedure does not hand
    // over the same message again. Messages posted meanwhile are delivered by this same loop.
    d->posted.pop_front();
    Call(dialog, m.message, m.wParam, m.lParam);
  }
}

// ---- Control services -------------------------------------------------------------------

bool HasItem(DialogHandle dialog, int id) { return FindItem(dialog, id) != nullptr; }

ControlKind GetItemKind(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  // An unknown id also gives StaticText; HasItem tells the two apart.
  return c ? c->kind : ControlKind::StaticText;
}

// Lists are refused because their text follows the selection; use ListSetSelection there. The
// procedure gets no kEditChanged, which is sent only for text the user types.
void SetItemText(DialogHandle dialog, int id, std::string_view text) {
  ControlState* c = FindItem(dialog, id);
  if (!c || IsListKind(c->kind)) return;
  c->text = std::string(text);
  Changed(dialog, id, ItemChange::Text);
}

std::string GetItemText(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c ? c->text : std::string();
}

void LimitItemText(DialogHandle dialog, int id, int maxCharacters) {
  ControlState* c = FindItem(dialog, id);
  if (!c) return;
  c->limit = std::max(maxCharacters, 0);
  Changed(dialog, id, ItemChange::Limit);
}

int GetItemTextLimit(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c ? c->limit : 0;
}

void SetItemInt(DialogHandle dialog, int id, std::int32_t value) { SetItemText(dialog, id, std::to_string(value)); }

// Reads a whole number in the 16-bit range: -32768 to 32767 signed, 0 to 65535 unsigned. Spaces
// around it are allowed. An empty text, another character or a number out of range gives 0 with ok
// false, so ok is what tells a failure from a real 0.
std::int32_t GetItemInt(DialogHandle dialog, int id, bool* ok, bool isSigned) {
  if (ok) *ok = false;
  ControlState* c = FindItem(dialog, id);
  if (!c) return 0;
  std::string_view s = c->text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  bool negative = isSigned && !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty()) return 0;
  std::int32_t value = 0;
  // The limit is for the digits without their sign, so "-32768" passes while "32768" fails when
  // signed.
  const std::int32_t limit = isSigned ? (negative ? 32768 : 32767) : 65535;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    // Tested after each digit: value is at most 65535 before the next step, so value * 10 + 9
    // cannot overflow 32 bits however long the text is.
    if (value > limit) return 0;
  }
  if (ok) *ok = true;
  return negative ? -value : value;
}

// Changes this one control and no others; CheckRadioButton or a click with kAutoCheck keeps a
// group to one mark. An unchanged state is not reported to the backend.
void CheckButton(DialogHandle dialog, int id, bool checked) {
  ControlState* c = FindItem(dialog, id);
  if (!c || !IsCheckKind(c->kind) || c->checked == checked) return;
  c->checked = checked;
  Changed(dialog, id, ItemChange::Check);
}

bool IsButtonChecked(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c && c->checked;
}

// The group is given by a range of ids here, not by kGroup as in CheckInGroup. An id outside first
// to last leaves the whole range unchecked.
void CheckRadioButton(DialogHandle dialog, int first, int last, int id) {
  DialogState* d = Find(dialog);
  if (!d) return;
  for (const ControlState& c : d->controls) {
    if (c.id == kUnnamedControl || c.id < first || c.id > last) continue;
    CheckButton(dialog, c.id, c.id == id);
  }
}

void EnableItem(DialogHandle dialog, int id, bool enable) {
  ControlState* c = FindItem(dialog, id);
  if (!c || c->enabled == enable) return;
  c->enabled = enable;
  Changed(dialog, id, ItemChange::Enabled);
}

bool IsItemEnabled(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c && c->enabled;
}

void ShowItem(DialogHandle dialog, int id, bool show) {
  ControlState* c = FindItem(dialog, id);
  if (!c || c->visible == show) return;
  c->visible = show;
  Changed(dialog, id, ItemChange::Visible);
}

bool IsItemVisible(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c && c->visible;
}

void SetFocusItem(DialogHandle dialog, int id) {
  DialogState* d = Find(dialog);
  if (!d || !FindItem(d, id)) return;
  d->focus = id;
  Changed(dialog, id, ItemChange::Focus);
}

int GetFocusItem(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  return d ? d->focus : 0;
}

void ListReset(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  if (!c || !IsListKind(c->kind)) return;
  c->entries.clear();
  c->selection = -1;
  // The text goes with the selection it mirrored.
  c->text.clear();
  Changed(dialog, id, ItemChange::ListReset);
}

int ListAddString(DialogHandle dialog, int id, std::string_view text) {
  ControlState* c = FindItem(dialog, id);
  if (!c || !IsListKind(c->kind)) return -1;
  auto at = c->entries.end();
  if (c->style & kSorted)
    at = std::upper_bound(c->entries.begin(), c->entries.end(), text,
                          [](std::string_view a, const std::string& b) { return LessNoCase(a, b); });
  int index = static_cast<int>(at - c->entries.begin());
  c->entries.insert(at, std::string(text));
  // The selection stays on the same entry.
  if (c->selection >= index) ++c->selection;
  Changed(dialog, id, ItemChange::ListAdded, index);
  return index;
}

int ListGetCount(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c ? static_cast<int>(c->entries.size()) : 0;
}

std::string ListGetText(DialogHandle dialog, int id, int index) {
  ControlState* c = FindItem(dialog, id);
  if (!c || index < 0 || index >= static_cast<int>(c->entries.size())) return {};
  return c->entries[static_cast<std::size_t>(index)];
}

// Matches the whole entry without regard to case, not a beginning of it, and returns the first
// match.
int ListFindString(DialogHandle dialog, int id, std::string_view text) {
  ControlState* c = FindItem(dialog, id);
  if (!c) return -1;
  for (std::size_t i = 0; i < c->entries.size(); ++i)
    if (EqualNoCase(c->entries[i], text)) return static_cast<int>(i);
  return -1;
}

bool ListSetSelection(DialogHandle dialog, int id, int index) {
  ControlState* c = FindItem(dialog, id);
  if (!c || !IsListKind(c->kind)) return false;
  bool inside = index >= 0 && index < static_cast<int>(c->entries.size());
  // An index outside the list, such as -1, clears the selection; false then says that nothing is
  // selected.
  c->selection = inside ? index : -1;
  c->text = inside ? c->entries[static_cast<std::size_t>(index)] : std::string();
  Changed(dialog, id, ItemChange::ListSelection);
  return inside;
}

int ListGetSelection(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c ? c->selection : -1;
}

void SetItemScrollRange(DialogHandle dialog, int id, int minimum, int maximum) {
  ControlState* c = FindItem(dialog, id);
  if (!c || c->kind != ControlKind::ScrollBar) return;
  // The ends may be given in either order. They are sorted because std::clamp needs the lower
  // bound first.
  c->scrollMin = std::min(minimum, maximum);
  c->scrollMax = std::max(minimum, maximum);
  c->scrollPos = std::clamp(c->scrollPos, c->scrollMin, c->scrollMax);
  Changed(dialog, id, ItemChange::Scroll);
}

void GetItemScrollRange(DialogHandle dialog, int id, int& minimum, int& maximum) {
  ControlState* c = FindItem(dialog, id);
  minimum = c ? c->scrollMin : 0;
  maximum = c ? c->scrollMax : 0;
}

void SetItemScrollPos(DialogHandle dialog, int id, int position) {
  ControlState* c = FindItem(dialog, id);
  if (!c || c->kind != ControlKind::ScrollBar) return;
  c->scrollPos = std::clamp(position, c->scrollMin, c->scrollMax);
  Changed(dialog, id, ItemChange::Scroll);
}

int GetItemScrollPos(DialogHandle dialog, int id) {
  ControlState* c = FindItem(dialog, id);
  return c ? c->scrollPos : 0;
}

// ---- Dialog units -----------------------------------------------------------------------

Rect DialogToPixels(const DialogRect& r, DialogBaseUnits base) {
  auto px = [&](int x) { return static_cast<std::int32_t>(x * base.x / 4); };
  auto py = [&](int y) { return static_cast<std::int32_t>(y * base.y / 8); };
  // The right and bottom edges are converted from the corner, not by adding a converted width, so
  // controls that touch in dialog units also touch in pixels. With a base of 6, x 3 and width 3
  // give 18 / 4 = 4 and 36 / 4 = 9.
  return Rect{px(r.x), py(r.y), px(r.x + r.width), py(r.y + r.height)};
}

DialogBaseUnits GetDialogBaseUnits() { return Host().backend.baseUnits; }

// ---- What the user does ----------------------------------------------------------------

bool UserSetText(DialogHandle dialog, int id, std::string_view text) {
  ControlState* c = Reachable(dialog, id);
  if (!c || c->kind != ControlKind::Edit) return false;
  // Cuts the text to the limit instead of refusing it: with a limit of 3, "12345" becomes "123".
  if (c->limit > 0 && text.size() > static_cast<std::size_t>(c->limit)) text = text.substr(0, static_cast<std::size_t>(c->limit));
  c->text = std::string(text);
  // State and focus are set before the notification, so the procedure reads the new values. After
  // Notify, c may be dangling and is not touched.
  Find(dialog)->focus = id;
  Notify(dialog, id, kEditChanged);
  return true;
}

bool UserClick(DialogHandle dialog, int id) {
  ControlState* c = Reachable(dialog, id);
  if (!c || !(IsButtonKind(c->kind) || IsCheckKind(c->kind))) return false;
  // Without kAutoCheck the mark is left to the procedure, which gets the click either way.
  if (c->style & kAutoCheck) {
    if (c->kind == ControlKind::CheckBox) c->checked = !c->checked;
    if (c->kind == ControlKind::RadioButton) CheckInGroup(*Find(dialog), *c);
  }
  Find(dialog)->focus = id;
  Notify(dialog, id, kButtonClicked);
  return true;
}

bool UserSelect(DialogHandle dialog, int id, int index) {
  ControlState* c = Reachable(dialog, id);
  if (!c || !IsListKind(c->kind) || index < 0 || index >= static_cast<int>(c->entries.size())) return false;
  c->selection = index;
  c->text = c->entries[static_cast<std::size_t>(index)];
  Find(dialog)->focus = id;
  // Sent even if the entry was selected already. ListSetSelection, the program's own way, does not
  // notify.
  Notify(dialog, id, kListSelectionChanged);
  return true;
}

bool UserDoubleClick(DialogHandle dialog, int id, int index) {
  ControlState* c = Reachable(dialog, id);
  if (!c || c->kind != ControlKind::ListBox || index < 0 || index >= static_cast<int>(c->entries.size())) return false;
  // As with a real double click, the first click selects, so the procedure hears of the selection
  // before the double click. An entry selected already skips this.
  if (c->selection != index && !UserSelect(dialog, id, index)) return false;
  // The procedure may have ended the dialog on the selection already.
  if (!IsDialog(dialog)) return true;
  Notify(dialog, id, kListDoubleClicked);
  return true;
}

bool UserScroll(DialogHandle dialog, int id, ScrollCode code, int thumbPosition) {
  ControlState* c = Reachable(dialog, id);
  if (!c || c->kind != ControlKind::ScrollBar) return false;
  bool thumb = code == kScrollThumbTrack || code == kScrollThumbPosition;
  // A thumb position is held within the range; the other codes carry the current position. It is
  // not stored here: the procedure has to call SetItemScrollPos to move the bar.
  int position = thumb ? std::clamp(thumbPosition, c->scrollMin, c->scrollMax) : c->scrollPos;
  Call(dialog, kDialogScroll, code, PackScroll(id, position));
  DeliverPostedDialogMessages(dialog);
  return true;
}

bool UserMouse(DialogHandle dialog, int id, std::uint32_t message, Point at) {
  ControlState* c = Reachable(dialog, id);
  if (!c || c->kind != ControlKind::UserDrawn) return false;
  const DialogState& d = *Find(dialog);
  // The control's place in the vector gives its template entry, which holds the rectangle.
  const Rect r = DialogToPixels(d.layout->controls[static_cast<std::size_t>(c - d.controls.data())].rect, GetDialogBaseUnits());
  // The point is in the dialog's pixels, not relative to the control, and is passed on in that
  // form. The right and bottom edges lie outside.
  if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom) return false;
  Call(dialog, message, static_cast<std::uintptr_t>(id), PackPoint(at.x, at.y));
  DeliverPostedDialogMessages(dialog);
  return true;
}

bool UserPressEnter(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  if (!d) return false;
  int def = DefaultButtonId(*d->layout);
  // False if there is no default button or if it is disabled or hidden.
  return def && UserClick(dialog, def);
}

void UserPressEscape(DialogHandle dialog) {
  DialogState* d = Find(dialog);
  if (!d || d->ended) return;
  int cancel = CancelButtonId(*d->layout);
  if (cancel) {
    UserClick(dialog, cancel);
  } else {
    // A dialog without a Cancel button still hears of Escape, as a kIdCancel command, and its
    // procedure decides whether to end.
    Notify(dialog, kIdCancel, kButtonClicked);
  }
}

int DefaultButtonId(const DialogTemplate& dialog) {
  for (const ControlTemplate& c : dialog.controls)
    if (c.kind == ControlKind::DefaultButton && c.id != kUnnamedControl) return c.id;
  return 0;
}

int CancelButtonId(const DialogTemplate& dialog) {
  int byText = 0;
  for (const ControlTemplate& c : dialog.controls) {
    if (!IsButtonKind(c.kind) || c.id == kUnnamedControl) continue;
    // The standard id wins at once, even over a button found by its text earlier in the template.
    if (c.id == kIdCancel) return c.id;
    if (!byText && EqualNoCase(WithoutMnemonic(c.text), "Cancel")) byText = c.id;
  }
  return byText;
}

// ---- Backends, the script and the log ---------------------------------------------------

void SetDialogBackend(const DialogBackend& backend) { Host().backend = backend; }

namespace {

// The default index of -1 makes ActionEntry look the entry up by its text.
DialogAction Action(DialogActionKind kind, int id, std::string_view text = {}, int index = -1, int position = 0) {
  DialogAction a;
  a.kind = kind;
  a.id = id;
  a.text = std::string(text);
  a.index = index;
  a.position = position;
  return a;
}

}  // namespace

DialogAction TypeAction(int id, std::string_view text) { return Action(DialogActionKind::SetText, id, text); }
DialogAction CheckAction(int id, bool checked) {
  return Action(checked ? DialogActionKind::Check : DialogActionKind::Uncheck, id);
}
DialogAction SelectAction(int id, int index) { return Action(DialogActionKind::Select, id, {}, index); }
DialogAction SelectAction(int id, std::string_view entry) { return Action(DialogActionKind::Select, id, entry); }
DialogAction DoubleClickAction(int id, int index) { return Action(DialogActionKind::DoubleClick, id, {}, index); }
DialogAction DoubleClickAction(int id, std::string_view entry) {
  return Action(DialogActionKind::DoubleClick, id, entry);
}
// Does nothing itself, but uses up one turn of PumpModelessDialog, which lets the caller's loop go
// round once before the next action.
DialogAction WaitAction() { return Action(DialogActionKind::Wait, 0); }
DialogAction ClickAction(int id) { return Action(DialogActionKind::Click, id); }
DialogAction ScrollAction(int id, ScrollCode code, int thumbPosition) {
  return Action(DialogActionKind::Scroll, id, {}, static_cast<int>(code), thumbPosition);
}
DialogAction MouseAction(int id, std::uint32_t message, Point at) {
  DialogAction a = Action(DialogActionKind::Mouse, id);
  a.message = message;
  a.at = at;
  return a;
}

const ControlSnapshot* ShownDialog::Control(int id) const {
  for (const ControlSnapshot& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

std::string ShownDialog::Text(int id) const {
  const ControlSnapshot* c = Control(id);
  return c ? c->text : std::string();
}

DialogScript& DialogScriptState() { return Host().script; }

// Lists queued under one template name are used first in, first out, one for each showing.
void QueueDialogScript(std::string_view templateName, std::vector<DialogAction> actions) {
  Host().script.queued[std::string(templateName)].push_back(std::move(actions));
}

const std::vector<ShownDialog>& ShownDialogs() { return Host().script.log; }

bool DialogScriptWentAsPlanned() {
  const std::vector<ShownDialog>& log = Host().script.log;
  // An ending by the default or Cancel button means that the script did not finish the dialog, so
  // it fails the test even without problems. An empty log passes.
  return std::all_of(log.begin(), log.end(), [](const ShownDialog& d) {
    bool ended = d.ending == DialogEnding::Host || d.ending == DialogEnding::Init || d.ending == DialogEnding::Script;
    return ended && d.problems.empty();
  });
}

// Drops running dialogs without logging them or calling the backend's ended. Code still inside a
// dialog procedure must find its dialog again afterwards, as the loops here do.
void ResetDialogs() {
  DialogHostState& host = Host();
  Modeless().clear();
  host.running.clear();
  host.backend = DialogBackend{};
  host.script = DialogScript{};
}

}  // namespace volmar
