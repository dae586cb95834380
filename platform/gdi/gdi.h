// The drawing interface as programs see it.
#pragma once

#include "platform/gdi/gdi_bitmap.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_icon.h"
#include "platform/gdi/gdi_rect.h"
#include "platform/gdi/gdi_region.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/fonts/gdi_text.h"
