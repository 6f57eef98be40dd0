// Font substitutes for machines that lack the window's font.
#pragma once

namespace quenlith::platform::qt {

// Where "MS Sans Serif" is missing, Qt takes the first installed of a list
// of sans-serif fonts that hold the Chinese characters the window shows.
void InstallFontSubstitutes();

} // namespace quenlith::platform::qt
