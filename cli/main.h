// The tool as a function of its arguments in UTF-8 (the program's name
// left out), so that each platform's entry only brings them into that form.
#pragma once

#include <span>

namespace quenlith::cli {

// Runs the tool; its exit status.
int Main(std::span<const char* const> arguments);

} // namespace quenlith::cli
