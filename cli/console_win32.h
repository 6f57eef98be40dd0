// The Windows console, which shows UTF-16 text: Chinese shows in cmd.exe
// and PowerShell whatever the console's code page, while pipes and files
// get the same UTF-8 bytes as on Linux.
#pragma once

#include <string_view>

namespace quenlith::cli {

// Lets the messages on standard error (UTF-8, written by the C library)
// show in a console: its output code page is UTF-8 while the tool runs and
// is given back when it ends.
void UseConsoleForMessages();

// The console's code page as it was before UseConsoleForMessages; for an
// exit that skips the C library's handlers.
void RestoreConsole();

// The UTF-8 text `bytes` shown in the console `console` as UTF-16. A
// character cut at the end of `bytes` is kept in `carry` for the next
// call. False when the console cannot be written.
bool WriteConsoleUtf8(void* console, std::string_view bytes, std::string& carry);

} // namespace quenlith::cli
