// The clipboard after the program ends. On X11 a selection lives only as
// long as the program that owns it; the text the window put on the
// clipboard would go with it unless a clipboard manager took it over in
// time. So, as command-line clipboard tools do, a detached process of this
// same program takes the text over and serves it until another program
// becomes the clipboard's owner.
#pragma once

#include <chrono>

namespace quenlith::platform::qt {

// When this program owns the clipboard's text, starts the keeper, hands it
// the text through a pipe and returns once the keeper owns the clipboard,
// or after `patience`. Does nothing on platforms that keep the clipboard by
// themselves or where a windowless process cannot own it (Wayland).
void KeepClipboardAfterExit(std::chrono::milliseconds patience = std::chrono::seconds(2));

// Whether the arguments are those of the keeper process.
bool IsClipboardKeeper(int argc, char** argv);

// The keeper process: reads the text from standard input, owns the
// clipboard with it and ends when another program owns the clipboard or
// the display goes away. Returns the exit status.
int RunClipboardKeeper(int argc, char** argv);

} // namespace quenlith::platform::qt
