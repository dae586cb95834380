// The window system's calls, all together.
#pragma once

#include "platform/user/input/cursor.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/messages/timer.h"
#include "platform/user/windows/window.h"
