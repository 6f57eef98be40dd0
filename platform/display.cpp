#include "display.h"

#include <cstdlib>

namespace quenlith::platform {

std::optional<std::string> MissingDisplayMessage(const char* program) {
#if defined(__unix__) && !defined(__APPLE__)
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return std::nullopt;
    return std::string(program) +
           ": no display to open the window on (DISPLAY is not set); start it from a desktop "
           "session, or without one as: xvfb-run " +
           program;
#else
    (void)program;
    return std::nullopt;
#endif
}

} // namespace quenlith::platform
