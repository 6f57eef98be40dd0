/*
 * Builds the one-line messages that tell the person why no window can appear and how to start the
 * program anyway, and copies Qt's display arguments into the environment. On Unix systems other
 * than Apple, AdoptDisplayArguments has to run before MissingDisplayMessage so that the check sees
 * a -display or -platform given on the command line. On other systems both calls do nothing and
 * report nothing. Every message that suggests a way out ends with startHint's xvfb-run line.
 */
#include "display.h"

#include <cstdlib>
#include <cstring>

namespace quenlith::platform {

namespace {

std::string startHint(std::string_view program) {
    return "start it from a desktop session, or without one as: xvfb-run " + std::string(program);
}

} // namespace

void AdoptDisplayArguments(int argc, char** argv) {
#if defined(__unix__) && !defined(__APPLE__)
    // The bound i + 1 < argc guarantees that argv[++i] exists; a flag given last, with no value,
    // is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* name = argv[i];
        // Skipping one dash turns "--display" into "-display", so one comparison matches both
        // spellings.
        if (name[0] == '-' && name[1] == '-')
            ++name;
        // ++i consumes the value, so a value that happens to look like a flag is not read as the
        // next name.
        if (std::strcmp(name, "-display") == 0)
            setenv("DISPLAY", argv[++i], 1);
        else if (std::strcmp(name, "-platform") == 0)
            setenv("QT_QPA_PLATFORM", argv[++i], 1);
    }
#else
    (void)argc;
    (void)argv;
#endif
}

std::optional<std::string> MissingDisplayMessage(const char* program) {
#if defined(__unix__) && !defined(__APPLE__)
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return value != nullptr && *value != '\0';
    };
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return std::nullopt;
    return std::string(program) + ": no display to open the window on (DISPLAY is not set); " +
           startHint(program);
#else
    (void)program;
    return std::nullopt;
#endif
}

std::string UnreachableDisplayMessage(std::string_view program, std::string_view display) {
    return std::string(program) + ": cannot open the display " + std::string(display) +
           " (nothing answers there, or it refused the connection); " + startHint(program);
}

std::string NoPlatformPluginMessage(std::string_view program, std::string_view reason) {
    std::string line = std::string(program) + ": cannot show the window: Qt could not load its "
                                              "platform plugin";
    if (!reason.empty())
        line += " (" + std::string(reason) + ")";
    return line + "; QT_DEBUG_PLUGINS=1 " + std::string(program) + " tells why";
}

} // namespace quenlith::platform
