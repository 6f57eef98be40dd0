// Controls that publish the events the window's handlers are bound to.
#pragma once

#include <QLineEdit>

namespace quenlith::platform::qt {

// A single-line edit box that reports each typed character before handling
// it; a handler may change the character or set it to 0 to swallow it.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    // `key` is the typed byte: 13 for Enter, 8 for Backspace, 27 for Esc,
    // the character for printable ASCII, and 0x80 for anything beyond.
    void keyPress(char& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quenlith::platform::qt
