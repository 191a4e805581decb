// The menu bar `kesta`: popups, items, separators and initial states, and the small
// run-time state that the shell keeps for check marks, gray items and swapped texts.
#include "resources/menu.h"

#include <array>

#include "resources/strings.h"

namespace volmar {
namespace {

// Keeps the menu bar as compile-time tables and builds the changeable menu state from them. The
// item arrays feed kMenuBar, which the id lookups scan and InitialMenuState copies into a
// MenuState without its separators. From then on the setters and queries work on that copy alone,
// reaching an item through FindItemState, and the tables stay as they were. CheckItem, EnableItem
// and SetItemText raise the state's revision only on a real change, so a host can compare
// revisions to see whether to refresh.
constexpr MenuItem Item(int id, std::string_view text, std::string_view accel = {}, std::uint8_t flags = 0) {
  return {id, text, accel, flags};
}
// Id 0 marks a separator: IsSeparator tests for it and FindMenuPopup refuses it, so no command may
// be numbered 0.
constexpr MenuItem Separator() { return {0, {}, {}, 0}; }

constexpr std::uint8_t kChecked = kMenuChecked;
constexpr std::uint8_t kGrayed = kMenuGrayed;

// Separators stand where the command numbering leaves a gap, which is how the groups of
// each popup were numbered in the first place.
constexpr std::array kFile = {
    Item(kCmdNew, "&New"),
    Item(kCmdIncludeBoth, "Include &Both..."),
    Item(kCmdIncludeObjects, "Include Ob&jects..."),
    Item(kCmdIncludeLight, "Include &Light..."),
    Item(kCmdIncludeText, "Include 3-D &Text..."),
    Item(kCmdImportMesh, "Import &Mesh..."),
    Separator(),
    Item(kCmdSave, "&Save"),
    Item(kCmdSaveAs, "Save &As..."),
    Separator(),
    Item(kCmdRevert, "&Revert"),
    Separator(),
    Item(kCmdPrintPatterns, "Print\\Save Patterns..."),
    Item(kCmdPrintPostScript, "&Print\\Save PostScript..."),
    Item(kCmdSaveTiff, "Save TIFF..."),
    Item(kCmdSavePict, "Save PICT..."),
    Item(kCmdSaveTitles, "Save Titles..."),
    Item(kCmdExportMesh, "Export &Mesh..."),
    Separator(),
    Item(kCmdExit, "E&xit"),
};

constexpr std::array kEdit = {
    Item(kCmdUndo, "&Undo", "Alt+Backspace"),
    Separator(),
    Item(kCmdCopy, "&Copy", "Ctrl+Ins"),
    Separator(),
    Item(kCmdRemove, "&Remove", "Shift+Del"),
    Item(kCmdReplace, "Re&place", "Shift+Ins", kGrayed),
    Separator(),
    Item(kCmdSelectAll, "Select &All"),
};

constexpr std::array kCreate = {
    Item(kCmdObjectShade, "&Object Shade...", "Ctrl+O"),
    Separator(),
    Item(kCmdClone, "&Clone", "Ctrl+D"),
    Item(kCmdMirror, "&Mirror Object", "Ctrl+M"),
    Separator(),
    Item(kCmdCube, "C&ube"),
    Item(kCmdWedge, "&Wedge"),
    Item(kCmdSphere1, "Sphere &1"),
    Item(kCmdSphere2, "Sphere &2"),
    Item(kCmdSphere3, "Sphere &3"),
    Item(kCmdSphere4, "Sphere &4"),
};

// Two independent choices start checked here, One View and Camera. CheckItem touches a single
// item, so whoever moves a mark within a group must also clear the old one.
constexpr std::array kView = {
    Item(kCmdOneView, "One View", "Ctrl+1", kChecked),
    Item(kCmdFourView, "Four View", "Ctrl+4"),
    Item(kCmdSuperCamera, "Super Camera", "Ctrl+3"),
    Separator(),
    Item(kCmdCamera, "&Camera", "Ctrl+A", kChecked),
    Item(kCmdFront, "&Front", "Ctrl+W"),
    Item(kCmdBack, "&Back", "Ctrl+R"),
    Item(kCmdTop, "&Top", "Ctrl+2"),
    Item(kCmdBottom, "Botto&m", "Ctrl+S"),
    Item(kCmdLeft, "&Left", "Ctrl+Q"),
    Item(kCmdRight, "&Right", "Ctrl+E"),
    Separator(),
    Item(kCmdResizeView, "Resi&ze View"),
};

constexpr std::array kLight = {
    Item(kCmdCustomLighting, "&Custom Lighting..."),
    Separator(),
    Item(kCmdLightNormal, "&Normal", {}, kChecked),
    Item(kCmdLightTwilight, "&Twilight"),
    Item(kCmdLightSingleSource, "&Single Source"),
    Item(kCmdLightOverhead, "&Overhead"),
    Item(kCmdLightFlat, "&Flat"),
    Item(kCmdLightSilhouette, "Sil&houette"),
    Item(kCmdLightOpposing, "O&pposing"),
    Item(kCmdLightWireFrame, "&Wire Frame"),
    Item(kCmdLightAmbientOnly, "&Ambient Only"),
};

// Outline (613) comes before Shade (612) in the menu, against the numbering.
constexpr std::array kDraw = {
    Item(kCmdAutoRedraw, "&Auto Redraw", {}, kChecked),
    Separator(),
    Item(kCmdPerspective, "&Perspective", {}, kChecked),
    Separator(),
    Item(kCmdBackground, "&Background..."),
    Separator(),
    Item(kCmdNoFrame, "&No Frame", {}, kChecked),
    Item(kCmdFrameThin, "Frame &Thin"),
    Item(kCmdFrameMedium, "Frame &Med"),
    Item(kCmdFrameThick, "Frame Thic&k"),
    Separator(),
    Item(kCmdOutline, "&Outline", {}, kChecked | kGrayed),
    Item(kCmdShade, "S&hade", {}, kGrayed),
    Separator(),
    Item(kCmdSolidShading, "&Solid Shading", {}, kChecked),
    Item(kCmdLinesOnly, "&Lines Only"),
    Item(kCmdPointsOnly, "Po&ints Only"),
};

// Set Align Group and Do Align show the same key text, and Do Align starts gray, so at the start
// only one of the two is enabled.
constexpr std::array kMove = {
    Item(kCmdFreeDrag, "&Free Drag", "Ctrl+F", kChecked),
    Item(kCmdHorizontalDrag, "&Horizontal Drag", "Ctrl+H"),
    Item(kCmdVerticalDrag, "&Vertical Drag", "Ctrl+G"),
    Separator(),
    Item(kCmdCenteredRotation, "&Centered Rotation", {}, kChecked),
    Separator(),
    Item(kCmdSetAlignGroup, "&Set Align Group", "Ctrl+B"),
    Item(kCmdDoAlign, "&Do Align...", "Ctrl+B", kGrayed),
    Item(kCmdCenterVertical, "Center V&ertical"),
    Item(kCmdCenterHorizontal, "Center H&orizontal"),
    Separator(),
    Item(kCmdRepeatLastMove, "&Repeat Last Move", "Ctrl+0"),
    Item(kCmdAutoRotate, "&Auto Rotate Mode", "Ctrl+9"),
};

constexpr std::array kMerge = {
    Item(kCmdEnterMerge, "&Enter Merge", {}, kGrayed),
    Separator(),
    Item(kCmdSetMatter, "Set &Matter", {}, kGrayed),
    Item(kCmdSetAntiMatter, "Set &Anti-Matter", {}, kGrayed),
    Separator(),
    Item(kCmdExecuteMerge, "E&xecute Merge", {}, kGrayed),
    Item(kCmdEmboss, "Em&boss", {}, kGrayed),
    Separator(),
    Item(kCmdDividePolygons, "&Divide Polygons", {}, kChecked),
    Separator(),
    Item(kCmdFixHiddenSurfaces, "&Fix Hidden Surfaces"),
};

// The position in this array is the index FindMenuPopup returns, and it also fixes the order of
// the run-time items. The spans refer to the arrays above, which live as long as the program.
constexpr std::array<MenuPopup, 8> kMenuBar = {{
    {"File", kFile},
    {"Edit", kEdit},
    {"Create", kCreate},
    {"View", kView},
    {"Light", kLight},
    {"Draw", kDraw},
    {"Move", kMove},
    {"Mer&ge", kMerge},
}};

// These entries lie outside kMenuBar, so InitialMenuState makes no run-time state for them.
constexpr std::array<SystemMenuItem, 3> kSystemMenu = {{
    {kCmdSystemSeparator, 0},
    {kCmdAbout, kStrAboutItem},
    {kCmdPreferences, kStrPreferencesItem},
}};

}  // namespace

std::span<const MenuPopup> MenuBar() { return kMenuBar; }

std::span<const SystemMenuItem> SystemMenuAdditions() { return kSystemMenu; }

int FindMenuPopup(int id) {
  // Separators carry id 0 too; without this test a search for 0 would stop at the first separator
  // and report popup 0, File.
  if (id == 0) return -1;
  for (std::size_t p = 0; p < kMenuBar.size(); ++p)
    for (const MenuItem& item : kMenuBar[p].items)
      if (item.id == id) return static_cast<int>(p);
  return -1;
}

// Lets FindMenuPopup choose the popup, then scans only that one. The pointer refers to the
// constant table, so it stays valid.
const MenuItem* FindMenuItem(int id) {
  const int p = FindMenuPopup(id);
  if (p < 0) return nullptr;
  for (const MenuItem& item : kMenuBar[static_cast<std::size_t>(p)].items)
    if (item.id == id) return &item;
  return nullptr;
}

// Undo, for example, becomes "&Undo", character 8 and "Alt+Backspace", 19 characters in all. An
// item without an accelerator gets no character 8.
std::string MenuResourceText(const MenuItem& item) {
  std::string text(item.text);
  if (!item.accelerator.empty()) {
    // Appended as a single character: inside one literal with the key text, the "A" of "Alt" would
    // be read as another hex digit of the escape.
    text += '\x08';
    text += item.accelerator;
  }
  return text;
}

// Flag bits become separate booleans, so Outline, with both bits set, starts checked and gray. The
// text is copied into a string because SetItemText may replace it later.
MenuState InitialMenuState() {
  MenuState state;
  for (const MenuPopup& popup : kMenuBar)
    for (const MenuItem& item : popup.items)
      if (!item.IsSeparator())
        state.items.push_back({item.id, (item.flags & kMenuChecked) != 0, (item.flags & kMenuGrayed) != 0,
                               std::string(item.text)});
  return state;
}

void ResetMenuState(MenuState& state) {
  // Taken before the assignment, which would put the counter back to 0. A state at revision 7
  // comes out at 8, so a host that remembers 7 still sees a change. Item pointers obtained earlier
  // are invalid afterwards.
  const std::uint32_t revision = state.revision + 1;
  state = InitialMenuState();
  state.revision = revision;
}

// A write through this pointer does not raise the revision; the setters below do that themselves.
MenuItemState* FindItemState(MenuState& state, int id) {
  for (MenuItemState& item : state.items)
    if (item.id == id) return &item;
  return nullptr;
}

const MenuItemState* FindItemState(const MenuState& state, int id) {
  for (const MenuItemState& item : state.items)
    if (item.id == id) return &item;
  return nullptr;
}

int CheckItem(MenuState& state, int id, bool checked) {
  MenuItemState* item = FindItemState(state, id);
  if (item == nullptr) return -1;
  // Read before the change, since the caller is told the earlier state.
  const int before = item->checked ? 1 : 0;
  if (item->checked != checked) {
    item->checked = checked;
    ++state.revision;
  }
  return before;
}

int EnableItem(MenuState& state, int id, bool enabled) {
  MenuItemState* item = FindItemState(state, id);
  if (item == nullptr) return -1;
  const int before = item->grayed ? 0 : 1;
  // The two flags have opposite senses, so equal values mean a change is due: a gray item (true)
  // to be enabled (true) becomes not gray.
  if (item->grayed == enabled) {
    item->grayed = !enabled;
    ++state.revision;
  }
  return before;
}

// The result is EnableItem's: 1 if the item was enabled until now, 0 if it was gray already.
int GrayItem(MenuState& state, int id) { return EnableItem(state, id, false); }

// True means the item exists, not that its text changed; setting the same text again leaves the
// revision alone.
bool SetItemText(MenuState& state, int id, std::string_view text) {
  MenuItemState* item = FindItemState(state, id);
  if (item == nullptr) return false;
  if (item->text != text) {
    item->text = std::string(text);
    ++state.revision;
  }
  return true;
}

bool IsChecked(const MenuState& state, int id) {
  const MenuItemState* item = FindItemState(state, id);
  return item != nullptr && item->checked;
}

bool IsGrayed(const MenuState& state, int id) {
  const MenuItemState* item = FindItemState(state, id);
  return item != nullptr && item->grayed;
}

// The view points into the state's own string, so it must not be kept across a SetItemText on that
// item or a ResetMenuState.
std::string_view ItemText(const MenuState& state, int id) {
  const MenuItemState* item = FindItemState(state, id);
  return item != nullptr ? std::string_view(item->text) : std::string_view();
}

}  // namespace volmar
