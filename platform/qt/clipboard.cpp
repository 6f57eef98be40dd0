#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace quenlith::platform::qt {

namespace {

QClipboard& systemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw EClipboardError();
    return *clipboard;
}

TClipboard& systemClipboardObject() {
    static TClipboard clipboard;
    return clipboard;
}

TClipboard*& installed() {
    static TClipboard* clipboard = nullptr;
    return clipboard;
}

} // namespace

void TClipboard::Clear() {
    systemClipboard().clear();
}

void TClipboard::SetText(const QString& text) {
    QClipboard& clipboard = systemClipboard();
    clipboard.setText(text);
    // Qt reports no failure to take the clipboard; an owner we did not
    // become shows in what reads back.
    if (clipboard.text() != text)
        throw EClipboardError();
}

TClipboard& Clipboard() {
    TClipboard* clipboard = installed();
    return clipboard ? *clipboard : systemClipboardObject();
}

TClipboard* SetClipboard(TClipboard* clipboard) {
    return std::exchange(installed(), clipboard);
}

} // namespace quenlith::platform::qt
