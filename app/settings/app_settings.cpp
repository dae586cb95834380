/*
 * Defines the shared settings record and start-up error text, which start out zeroed and empty.
 */
#include "app/settings/app_settings.h"

namespace app {

AppSettingsRecord AppSettings;
std::string ErrorText;

}  // namespace app
