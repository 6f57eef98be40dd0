// quenlith-cheque --csv: a CSV file of payments printed to a PDF, one
// cheque a page, with no display.
#pragma once

#include <span>

namespace quenlith::cheque {

// Runs the batch with the arguments after the program's name; returns the
// exit status the command-line tool uses: 0 when every row printed, 1 when
// a row was refused or a file failed, 2 for a command line it cannot use.
int RunBatch(std::span<const char* const> arguments);

} // namespace quenlith::cheque
