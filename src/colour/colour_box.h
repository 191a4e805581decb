// The colour box: a small child window of the main window that edits the new-object shade,
// the selected objects' shade, the background colour or the outline colour in one of the
// three colour models, with three colour bars, a Gloss bar, a sample and Set and Reset.
#pragma once

#include <cstdint>

#include "colour/colour_models.h"
#include "platform/window.h"

namespace volmar {

// What the box edits, with the codes the rest of the program passes around.
enum ColourEditTarget : int {
  kNewObjectShade = 1,
  kSelectedObjectShade = 2,
  kBackgroundColourTarget = 4,
  kHiddenTarget = 5,
  kOutlineColourTarget = 6,
};
// The caption for a target; "" for Hidden and unknown codes.
const char* TargetCaption(int target);
inline bool EditsObjectShade(int target) { return target == kNewObjectShade || target == kSelectedObjectShade; }

// Child ids inside the box: the four bars top to bottom, then the buttons.
enum ColourBoxControl : int {
  kColourBar0 = 1,  // lightness, value or red
  kColourBar1 = 2,  // saturation or green
  kColourBar2 = 3,  // hue or blue
  kGlossBar = 4,
  kSetButton = 5,
  kResetButton = 6,
};
constexpr int kColourBarCount = 4;

// The private message to the view window: red, green, blue and gloss bytes, low to high.
constexpr std::uint32_t kShadeMessage = kUserMessage + 2;
constexpr std::intptr_t PackShade(int red, int green, int blue, int gloss) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(red) & 0xFF) |
                                    ((static_cast<std::uint32_t>(green) & 0xFF) << 8) |
                                    ((static_cast<std::uint32_t>(blue) & 0xFF) << 16) |
                                    ((static_cast<std::uint32_t>(gloss) & 0xFF) << 24));
}
// A bar tells the box what the user did with the dialog scroll codes: wParam a ScrollCode,
// lParam PackScroll(bar id, thumb position), as dialog scroll bars do.
constexpr std::uint32_t kBarScrollMessage = 0x114;
// The system menu's Close, as a system command.
constexpr std::uintptr_t kSystemClose = 0xF060;

// The measures the box is laid out with, from the screen and the font.
struct ColourBoxMetrics {
  int iconWidth = 32, iconHeight = 32;
  int menuHeight = 20, captionHeight = 20;
  int arrowWidth = 16;  // a horizontal scroll bar's arrow
  int barHeight = 16;   // a horizontal scroll bar
  int thumbWidth = 16;
  int charWidth = 8, charHeight = 16;  // average character width, text line height
  int fontHeight = 13;                 // the pixel height its texts are drawn at
};

// Where everything goes for one client size, in client pixels.
struct ColourBoxLayout {
  Rect bars[kColourBarCount];
  Rect strips[3];
  Rect labels[kColourBarCount];
  Rect values[kColourBarCount];
  Rect setButton, resetButton, sample;
  int width = 0, height = 0;  // the size laid out for, never below the minimum
};
// The smallest client size that holds the controls and texts, and never less than 12 arrow
// widths by 14 bar heights: the size the box is created with.
int MinimumBoxWidth(const ColourBoxMetrics& m);
int MinimumBoxHeight(const ColourBoxMetrics& m);
ColourBoxLayout LayOutColourBox(const ColourBoxMetrics& m, int width, int height);

// The working colour in every model at once, and the gloss.
struct ColourValues {
  HlsValue hls;
  HsvValue hsv;
  RgbValue rgb{127, 127, 127};
  int gloss = 0;
  friend bool operator==(const ColourValues&, const ColourValues&) = default;
};

struct BarState {
  int minimum = 0, maximum = 100, position = 0;
  bool dragging = false;  // the thumb is held
  bool pressed = false;   // a press on the bar waits for its release
  int grab = 0;           // where in the thumb it was grabbed
};

struct ColourBoxState {
  int model = kHls;
  int target = kHiddenTarget;
  ColourValues working, saved;
  int barResolution = 1;
  StripBands bands = BandsFor(1);
  // The Background dialog's "Color" choices.
  Colour customBackground = Rgb(127, 127, 127);
  Colour customOutline = Rgb(0, 0, 255);

  WindowHandle window = 0;
  WindowHandle bars[kColourBarCount] = {};
  WindowHandle setButton = 0, resetButton = 0;
  BarState bar[kColourBarCount];
  bool buttonPressed[2] = {};
  ColourBoxMetrics metrics;
  ColourBoxLayout layout;
};
ColourBoxState& ColourBox();
// Back to the state at start, forgetting the windows (tests start clean with it).
void ResetColourBox();

// Creates the box hidden as a child of the main window with a frame of its own (caption,
// system menu, sizable border), at its place below the tool icons, with Low resolution and
// the current model. Returns 0 when the window cannot be made.
WindowHandle CreateColourBox(WindowHandle mainWindow, const ColourBoxMetrics& metrics = {});
// The box's window procedure (COLORBOXWNDPROC).
std::intptr_t ColourBoxProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);

// Shows the box for a target (Hidden hides it). The new-object shade becomes the selected
// objects' shade when objects are selected outside the camera view.
void OpenColorBox(int target);
// Converts the working colour into the model, sets the bars' ranges and positions.
void SetColorModel(int model);
// r = 1, 2 or 4 (Low, Medium, High): the band counts, then the current model again.
void SetBarResolution(int resolution);

// Create > Object Shade...
void ObjectShadeCommand();
// Objects became selected: the new-object shade becomes the selected objects' shade.
void ColourBoxToSelectedShade();
// The selection went: back from the selected objects' shade to the new-object shade.
void ColourBoxToNewShade();
void HideColourBox();
// File > New: the custom background colour is grey again.
void ResetCustomBackground();

// The value text of a row for the current model, as the box shows it.
std::string ColourValueText(int model, int row, const ColourValues& v);
// The quantity behind bar id 1..4 in the model.
int BarQuantity(int model, int barId, const ColourValues& v);

}  // namespace volmar
