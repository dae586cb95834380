// The control model of UVEKSC2, registered at VBINITCC.
#pragma once

#include "controls/host/control_interface.h"

namespace subclass {

constexpr WORD kSubClassHwnd = 6;  // position in the property list
constexpr WORD kBeforMsg = 0;
constexpr WORD kAfterMsg = 1;

const MODEL& model();
const MODELINFO& modelInfo();

}  // namespace subclass
