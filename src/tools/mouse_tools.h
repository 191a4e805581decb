// The mouse in the view window and the scene area: the order in which a message is offered
// to the camera pan, the slider strips and the icon tools and selection; applying a tool's
// rotation or scale, Home and Repeat Last Move.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/region.h"

namespace volmar {

// Offered every button and move message of the view window and the scene area; position
// in the receiving window's client pixels. True when one of the handlers took it.
bool DispatchMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position);
bool CameraPanMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position);
bool SliderMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position);
bool ToolMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position);

// Degrees about the current view's x, y and z; percentages along them.
void ApplyRotation(std::int16_t ax, std::int16_t ay, std::int16_t az);
void ApplyScale(std::int16_t px, std::int16_t py, std::int16_t pz);
// The Home icon: the camera or the selected objects back to where they started.
void Home(bool ctrl);
// View > Repeat Last Move: turn or size the camera once more by the same amount.
void RepeatLastMove();

// The value a tool takes at a view window point (logical units), for tools 1..8.
std::int32_t ToolValueAt(int tool, Point view);
// The angle of the revolve tool at a view window point, in radians.
double RevolveAngle(Point view);

}  // namespace volmar
