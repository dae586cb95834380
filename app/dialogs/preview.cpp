#include "app/dialogs/preview.h"

namespace app {

// The preview window does not exist yet, so there is nothing to redraw.
void UpdatePreview() {}

}  // namespace app
