#include "controls.h"

#include <QKeyEvent>

namespace quenlith::platform::qt {

namespace {

char typedByte(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.front().unicode();
    return c < 0x80 ? static_cast<char>(c) : static_cast<char>(0x80);
}

} // namespace

void TEdit::keyPressEvent(QKeyEvent* event) {
    char key = typedByte(event);
    if (key != 0) {
        emit keyPress(key);
        if (key == 0) { // a handler swallowed it
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace quenlith::platform::qt
