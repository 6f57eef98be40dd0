// Whether a window can be shown at all, asked before the toolkit starts so
// that a machine without a display gets one clear line instead of a
// toolkit abort.
#pragma once

#include <optional>
#include <string>

namespace quenlith::platform {

// A message for the person when no display can be reached (Linux and other
// X11 or Wayland systems: neither DISPLAY nor WAYLAND_DISPLAY is set and no
// Qt platform plugin was chosen); std::nullopt when one may be.
std::optional<std::string> MissingDisplayMessage(const char* program);

} // namespace quenlith::platform
