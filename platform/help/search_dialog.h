// The keyword search of the help window: a keyword field, the keywords that
// begin with what is typed, the topics of the chosen keyword, and 表示.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"
#include "platform/help/help_file.h"

namespace help {

constexpr const char* kSearchDialogClass = "TessivoHelpSearch";

// The keywords of `file` that begin with `typed` (ASCII case ignored), in order.
std::vector<std::string> keywordsStartingWith(const HelpFile& file, std::string_view typed);

// Opens the dialog over `helpWindow`, which takes no input while it is up,
// with `typed` in its field. `show` gets the topic chosen with 表示.
HWND openSearchDialog(HWND helpWindow, std::shared_ptr<const HelpFile> file, const std::string& typed,
                      std::function<void(int topic)> show);

}  // namespace help
