// The control procedure of UVEKSC2.
#pragma once

#include "controls/host/control_interface.h"

extern "C" __attribute__((visibility("default"))) LONG UVEKSC2CTLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp,
                                                                      LPARAM lp);
