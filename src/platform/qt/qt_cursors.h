// The Qt cursor for each of our cursor names: the system arrow and hourglass, and the
// program's own cursors built from their pixel art.
#pragma once

#include <QCursor>
#include <string_view>

namespace volmar {

// "arrow" and "wait" are the system's; a name of resources/icons.h is drawn from its pixels
// with its hot spot; an unknown name gets the arrow.
QCursor CursorForName(std::string_view name);

}  // namespace volmar
