// quenlith-cheque: prints cheques on the bank's pre-printed forms, from a
// window or, with --csv, a whole file of payments to one PDF.
#include "batch.h"
#include "cheque_window.h"

#include <span>
#include <string_view>

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    for (const std::string_view argument : arguments)
        if (argument == "--csv" || argument.starts_with("--csv="))
            return quenlith::cheque::RunBatch(arguments);
    return quenlith::cheque::RunChequeWindow(argc, argv);
}
