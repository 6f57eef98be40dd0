#include "controls.h"

#include <quenlith/amount_field.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <cmath>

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

QString clipboardText(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text(mode) : QString();
}

} // namespace

QString PastedLine(const QString& text) {
    const QStringView all(text);
    const std::u16string_view line =
        PasteLine(std::u16string_view(all.utf16(), static_cast<std::size_t>(all.size())));
    return QString(reinterpret_cast<const QChar*>(line.data()),
                   static_cast<qsizetype>(line.size()));
}

QString TEdit::pasted(const QString& text) const {
    return m_pasteRule ? m_pasteRule(text) : PastedLine(text);
}

bool TEdit::PasteText(const QString& text) {
    const QString line = pasted(text);
    const auto kept = static_cast<std::size_t>(this->text().size() - selectedText().size());
    if (!FitsField(kept, static_cast<std::size_t>(line.size()),
                   static_cast<std::size_t>(maxLength()))) {
        emit pasteRefused();
        return false;
    }
    if (!line.isEmpty() || hasSelectedText())
        insert(line);
    return true;
}

bool TEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                                   .marginsRemoved(textMargins());
        // Qt keeps two pixels free at each side of the text.
        const bool tooWide = fontMetrics().horizontalAdvance(text()) > contents.width() - 4;
        if (tooWide) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    char key = typedByte(event);
    if (key != 0) {
        emit keyPress(key);
        if (key == 0) { // a handler swallowed it
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteText(clipboardText(QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard &&
        clipboard->supportsSelection()) {
        // The press has put the cursor where the button went down.
        deselect();
        PasteText(clipboardText(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's paste entry is the action wired to QLineEdit::paste.
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this,
                    [this] { PasteText(clipboardText(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event) {
    // A move inside the box only rearranges what is already there.
    if (event->source() == this || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString line = pasted(event->mimeData()->text());
    if (text().size() - selectedText().size() + line.size() > maxLength()) {
        emit pasteRefused();
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
        event->ignore();
        return;
    }
    QMimeData pasted;
    pasted.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &pasted, event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

bool TButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous() && shortcut->key() == this->shortcut()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void TLabel::setTextColor(const QColor& color) {
    m_textColor = color;
    applyTextColor();
}

void TLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyTextColor();
    QLabel::changeEvent(event);
}

void TLabel::applyTextColor() {
    if (!m_textColor.isValid())
        return;
    QPalette colours = palette();
    // The window's other groups may have other colours (an inactive window
    // is often drawn lighter or darker); each gets the colour that reads on
    // its own background.
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor readable = ReadableOn(m_textColor, colours.color(group, QPalette::Window));
        if (colours.color(group, QPalette::WindowText) != readable) {
            colours.setColor(group, QPalette::WindowText, readable);
            changed = true;
        }
    }
    // Setting the palette raises another PaletteChange; it then finds the
    // colours in place and stops.
    if (changed)
        setPalette(colours);
}

double ContrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto linear = [](float v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const QColor rgb = c.toRgb();
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
               0.0722 * linear(rgb.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
    constexpr double kLeast = 4.5;
    if (ContrastRatio(wanted, background) >= kLeast)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const float hue = std::max(hsl.hslHueF(), 0.0F); // achromatic colours report -1
    const float saturation = hsl.hslSaturationF();
    const float lightness = hsl.lightnessF();
    // Step away from the wanted lightness in both directions at once and
    // take the first lightness that reads; black or white always does.
    for (int step = 1; step <= 200; ++step) {
        for (const float sign : {1.0F, -1.0F}) {
            const float l = lightness + sign * static_cast<float>(step) / 200.0F;
            if (l < 0.0F || l > 1.0F)
                continue;
            const QColor candidate = QColor::fromHslF(hue, saturation, l).toRgb();
            if (ContrastRatio(candidate, background) >= kLeast)
                return candidate;
        }
    }
    return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background)
               ? QColor(Qt::white)
               : QColor(Qt::black);
}

} // namespace quenlith::platform::qt
