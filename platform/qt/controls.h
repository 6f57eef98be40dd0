// Controls that publish the events the window's handlers are bound to, and
// behave as the single-line boxes, buttons and labels of the platform the
// window was designed on.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace quenlith::platform::qt {

// A single-line edit box that reports each typed character before handling
// it; a handler may change the character or set it to 0 to swallow it.
//
// Every way of pasting (keys, context menu, middle click, drop) inserts the
// pasted text's first line without the bytes 0 to 32 around it; when that
// line does not fit in place of the selection within maxLength(), nothing
// is inserted and pasteRefused() is raised. A box given a paste rule
// (SetPasteRule) inserts what the rule makes of the pasted text instead. A
// text too wide for the box is shown whole in its tooltip.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Inserts `text` by the paste rules above; returns whether it fitted.
    bool PasteText(const QString& text);

    // What a paste or drop inserts for the pasted text; PastedLine when
    // none is set.
    void SetPasteRule(std::function<QString(const QString&)> rule) {
        m_pasteRule = std::move(rule);
    }

signals:
    // `key` is the typed byte: 13 for Enter, 8 for Backspace, 27 for Esc,
    // the character for printable ASCII, and 0x80 for anything beyond.
    void keyPress(char& key);
    void pasteRefused();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString pasted(const QString& text) const;

    std::function<QString(const QString&)> m_pasteRule;
};

// The line a paste inserts: the core's PasteLine of `text` (its first line,
// ending at LF or CR, without the bytes 0 to 32 at either end).
QString PastedLine(const QString& text);

// A push button whose access key (Alt and the underlined letter) clicks it
// at once, inside the handling of the key, as a click from code does; Qt's
// own buttons animate the press and click about 100 ms later, after any
// keys typed in between.
class TButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};

// A label in a fixed text colour that stays readable: on a window colour
// against which the colour would fall below a 4.5:1 contrast, a red of
// another lightness that reaches it is used instead.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    using QLabel::QLabel;

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTextColor();

    QColor m_textColor;
};

// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` when it reaches 4.5:1 against `background`; otherwise the colour
// of the same hue and saturation nearest to it in lightness that does.
QColor ReadableOn(const QColor& wanted, const QColor& background);

} // namespace quenlith::platform::qt
