#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
    // Emptied by owning it with no content, not by giving it up: on X11 a
    // clipboard without an owner makes clipboard managers put their last
    // entry back at once, and the text set right after then loses to it.
    systemClipboard().setMimeData(new QMimeData);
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
