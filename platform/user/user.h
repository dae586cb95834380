// The window system's calls, all together.
#pragma once

#include "platform/user/cursor.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/system_colors.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
