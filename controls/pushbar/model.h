// The control model of the library, registered at VBINITCC.
#pragma once

#include "controls/host/control_interface.h"

namespace pushbar {

const MODEL& model();
const MODELINFO& modelInfo();

}  // namespace pushbar
