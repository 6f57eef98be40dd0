/*
 * Appends a full stop to an error message whose last byte, read unsigned, sorts after '.'.
 */
#include "error_text.h"

namespace quenlith::platform {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace quenlith::platform
