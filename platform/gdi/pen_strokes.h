// Lines drawn with a DC's pen.
#pragma once

#include <vector>

#include "platform/base/win16.h"
#include "platform/gdi/dc.h"

namespace gdi {

// Draws the polyline through `points` with the DC's pen and ROP2, each
// segment up to but not including its end point, every pixel touched once.
void strokePolyline(DeviceContext& dc, const std::vector<POINT>& points);

}  // namespace gdi
