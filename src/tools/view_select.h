// Choosing the view and the layout: the View menu's views, one or four views, clicks into
// the four-view layout, and placing and showing the view window.
#pragma once

#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// View menu 505..511. Returns true when the caller must force a full redraw (one-view mode
// and the view changed); in four-view mode the new view is painted at once.
bool SelectView(int view);
// View menu 501 / 502. Returns true when the layout changed (the caller forces a redraw).
bool SetLayout(int command);
// A press in the scene area in four-view mode, in logical units. Returns true when the
// caller must force a full redraw (a zoom box switched to one view).
bool ClickInViews(Point logical);

}  // namespace volmar
