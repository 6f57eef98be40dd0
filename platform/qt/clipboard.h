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
    virtual ~TClipboard() = default;
    virtual void Clear();
    // Puts `text` on the clipboard as plain text (UTF-8 on Linux).
    virtual void SetText(const QString& text);
};

// The application's clipboard object.
TClipboard& Clipboard();

// Puts `clipboard` in place of the application's clipboard object (null
// restores the system one) and returns the one it replaces; tests use it to
// make the clipboard fail.
TClipboard* SetClipboard(TClipboard* clipboard);

} // namespace quenlith::platform::qt
