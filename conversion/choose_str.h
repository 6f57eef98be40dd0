// Choosing one piece of a text or another by a condition, the way the style
// and the capitals are put together piece by piece.
#pragma once

#include <string_view>

namespace quenlith {

// `whenTrue` when `condition` holds, otherwise `whenFalse`; both are
// computed before the call. Example: ChooseStr(false, "元", "") == "".
constexpr std::string_view ChooseStr(bool condition, std::string_view whenTrue,
                                     std::string_view whenFalse) noexcept {
    return condition ? whenTrue : whenFalse;
}

} // namespace quenlith
