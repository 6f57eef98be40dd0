/*
 * Sends information messages through one replaceable function kept in a function-local static, and
 * prints a line on standard error while that function is empty.
 */
#include "information.h"

#include <cstdio>
#include <utility>

namespace quenlith::platform {

namespace {

InformationBox& installedBox() {
    static InformationBox box;
    return box;
}

} // namespace

void ShowInformation(std::string_view message) {
    if (const InformationBox& box = installedBox()) {
        box(message);
        return;
    }
    // "%.*s" prints exactly size() bytes, because the view need not end in a NUL.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

InformationBox SetInformationBox(InformationBox box) {
    return std::exchange(installedBox(), std::move(box));
}

} // namespace quenlith::platform
