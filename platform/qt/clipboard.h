// The clipboard object: empties the system clipboard and puts plain text on
// it, raising EClipboardError when the clipboard cannot be had.
#pragma once

#include <QString>

#include <stdexcept>

namespace quenlith::platform::qt {

class EClipboardError : public std::runtime_error {
public:
    EClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

class TClipboard {
public:
    void Clear();
    // Puts `text` on the clipboard as plain text (UTF-8 on Linux).
    void SetText(const QString& text);
};

// The application's clipboard object.
TClipboard& Clipboard();

} // namespace quenlith::platform::qt
