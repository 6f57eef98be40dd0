#include "cheque_paint.h"

#include <QFontMetricsF>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quenlith::cheque {

namespace {

constexpr double kUnitsPerMm = 100;
// The bank's print in the preview: light enough that our black texts stand
// out, dark enough to place them by.
const QColor kPrintedGrey(0x9a, 0x9a, 0x9a);

QPointF unitsAt(double xMm, double yMm) {
    return {xMm * kUnitsPerMm, yMm * kUnitsPerMm};
}

QRectF unitsOf(const MmRect& rect) {
    return {rect.x * kUnitsPerMm, rect.y * kUnitsPerMm, rect.width * kUnitsPerMm,
            rect.height * kUnitsPerMm};
}

QString qstring(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Draws `text` with its em box's top at `top`: the font's ascent and
// descent are centred on the em box, as the em box is centred in its
// field, so that the glyphs sit where the core placed them whatever the
// font's line height.
void drawLine(QPainter& painter, const QString& text, double left, double top, double emUnits,
              double widthUnits) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double ascent = metrics.ascent();
    const double descent = metrics.descent();
    const double baseline = top + (emUnits + ascent - descent) / 2;
    const double advance = metrics.horizontalAdvance(text);
    painter.save();
    painter.translate(left, baseline);
    if (advance > widthUnits && advance > 0)
        painter.scale(widthUnits / advance, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

} // namespace

QPageSize ChequePageSize(const ChequeForm& form) {
    return QPageSize(QSizeF(form.width, form.height), QPageSize::Millimeter, qstring(form.name),
                     QPageSize::ExactMatch);
}

void UseMillimetres(QPainter& painter, double pixelsPerMm) {
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QFont ChequeFont(double sizePt) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("Microsoft YaHei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(sizePt * kMmPerPoint * kUnitsPerMm))));
    // Positions are the core's; hinting would move glyphs to the pixels of
    // a device that is not the paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void DrawPrintedForm(QPainter& painter, const ChequeForm& form) {
    painter.save();
    painter.setPen(QPen(kPrintedGrey, 0.25 * kUnitsPerMm));
    painter.setBrush(Qt::NoBrush);
    for (const PrintedMark& mark : form.printed) {
        const QRectF rect = unitsOf(mark.rect);
        switch (mark.kind) {
        case PrintedMark::Kind::Line:
            painter.drawLine(rect.topLeft(), rect.topLeft() + QPointF(rect.width(), rect.height()));
            break;
        case PrintedMark::Kind::Rect:
            painter.drawRect(rect);
            break;
        case PrintedMark::Kind::Label: {
            painter.setFont(ChequeFont(mark.sizePt));
            const QString text = qstring(mark.text);
            const QFontMetricsF metrics(painter.font(), painter.device());
            drawLine(painter, text, rect.x(), rect.y(), mark.sizePt * kMmPerPoint * kUnitsPerMm,
                     metrics.horizontalAdvance(text));
            break;
        }
        }
    }
    painter.restore();
}

void DrawTexts(QPainter& painter, std::span<const PlacedText> texts) {
    painter.save();
    painter.setPen(Qt::black);
    for (const PlacedText& placed : texts) {
        painter.setFont(ChequeFont(placed.sizePt));
        const QRectF rect = unitsOf(placed.rect);
        drawLine(painter, qstring(placed.text), rect.x(), rect.y(), rect.height(), rect.width());
    }
    painter.restore();
}

void DrawCalibrationMarks(QPainter& painter, std::span<const CalibrationMark> marks) {
    constexpr double half = 1.5 * kUnitsPerMm;
    painter.save();
    painter.setPen(QPen(Qt::black, 0.15 * kUnitsPerMm));
    for (const CalibrationMark& mark : marks) {
        const QPointF at = unitsAt(mark.x, mark.y);
        painter.drawLine(at - QPointF(half, 0), at + QPointF(half, 0));
        painter.drawLine(at - QPointF(0, half), at + QPointF(0, half));
    }
    painter.restore();
}

} // namespace quenlith::cheque
