// Whether a window can be shown at all, and the one line that tells the
// person why not and how to start the program anyway, instead of a toolkit
// abort.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlith::platform {

// Qt's own -display and -platform arguments (also --display, --platform),
// put into DISPLAY and QT_QPA_PLATFORM, so that the checks below and the
// processes the program starts (the clipboard keeper) use the display and
// platform that Qt will. The arguments stay for Qt to read.
void AdoptDisplayArguments(int argc, char** argv);

// A message for the person when no display can be reached (Linux and other
// X11 or Wayland systems: neither DISPLAY nor WAYLAND_DISPLAY is set and no
// Qt platform plugin was chosen); std::nullopt when one may be.
std::optional<std::string> MissingDisplayMessage(const char* program);

// The line for a display that is named but cannot be opened: nothing
// listens there, or it refused the connection.
std::string UnreachableDisplayMessage(std::string_view program, std::string_view display);

// The line for a platform plugin that cannot be loaded; `reason` is the
// toolkit's own account of it, if it gave one.
std::string NoPlatformPluginMessage(std::string_view program, std::string_view reason);

} // namespace quenlith::platform
