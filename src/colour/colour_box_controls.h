// The colour box's own bars and push buttons: child windows that paint themselves and tell
// the box what the user did, as the old scroll bar and button controls did.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace volmar {

// Bar ids 1..4 and button ids 5 and 6 as children of the box.
WindowHandle CreateColourBar(WindowHandle box, int id, const Rect& rect, bool visible);
WindowHandle CreateColourButton(WindowHandle box, int id, const char* text, const Rect& rect);

// Range and position of a bar; the position is kept inside the range and the bar repainted.
void SetBarRange(int id, int minimum, int maximum);
void SetBarPosition(int id, int position);
int BarPosition(int id);

// The thumb's rectangle in the bar's client pixels.
Rect ThumbRect(int id);

}  // namespace volmar
