// The cheque window: the fields, a preview drawn to scale on the bank's
// form, the calibration offset, printing and saving as PDF.
#pragma once

namespace quenlith::cheque {

// Opens the window and runs it until it is closed; returns the program's
// exit status. Reads its own options from the command line (Qt's among
// them), so it is called with main's arguments.
int RunChequeWindow(int argc, char** argv);

} // namespace quenlith::cheque
