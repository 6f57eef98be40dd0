// The text of the last-resort error box, kept free of the GUI toolkit.
#pragma once

#include <string>
#include <string_view>

namespace quenlith::platform {

// The exception's message, with "." appended when its last byte sorts
// after ".": "Cannot open clipboard" -> "Cannot open clipboard.".
std::string ErrorBoxText(std::string_view message);

} // namespace quenlith::platform
