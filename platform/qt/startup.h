// Start-up of the toolkit without its abort: where Qt cannot open the display
// or load its platform plugin it ends the process with a fatal message and
// a core dump; the person gets one line saying what is wrong and how to
// start the program instead, and the exit status 1.
#pragma once

#include <string>

namespace quenlith::platform::qt {

// While alive, holds back Qt's messages and turns a fatal one into that
// line; on destruction passes the held messages on as Qt would have.
// Create it before the application object and let it go right after.
class StartupGuard {
public:
    explicit StartupGuard(std::string program);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;
};

} // namespace quenlith::platform::qt
