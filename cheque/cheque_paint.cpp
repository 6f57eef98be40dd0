#include "cheque_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

namespace quenlith::cheque {

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Draws `text` in the line the core reserved for it: from its left, the
// font's ascent and descent centred on its middle.
void drawText(QPainter& painter, const QString& text, const MmRect& rect, double sizePt,
              double dotsPerMm) {
    const QFont font = ChequeFont(sizePt);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double baseline =
        (rect.y + rect.height / 2) * dotsPerMm + (metrics.ascent() - metrics.descent()) / 2;
    const double advance = metrics.horizontalAdvance(text);
    const double room = rect.width * dotsPerMm;
    painter.save();
    painter.translate(rect.x * dotsPerMm, baseline);
    if (advance > room && advance > 0)
        painter.scale(room / advance, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

} // namespace

QFont ChequeFont(double pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("PingFang SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    // Kerning and hinting would move a glyph from where the core put it.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PaintTexts(QPainter& painter, std::span<const PlacedText> texts, double dotsPerMm) {
    painter.setPen(Qt::black);
    for (const PlacedText& placed : texts)
        drawText(painter, qText(placed.text), placed.rect, placed.sizePt, dotsPerMm);
}

void PaintForm(QPainter& painter, const ChequeForm& form, double dotsPerMm, QColor colour) {
    painter.save();
    QPen pen(colour);
    pen.setWidthF(0.2 * dotsPerMm);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PrintedMark& mark : form.printed) {
        const MmRect& r = mark.rect;
        switch (mark.kind) {
        case PrintedMark::Kind::Line:
            painter.drawLine(QPointF(r.x * dotsPerMm, r.y * dotsPerMm),
                             QPointF((r.x + r.width) * dotsPerMm, (r.y + r.height) * dotsPerMm));
            break;
        case PrintedMark::Kind::Rect:
            painter.drawRect(QRectF(r.x * dotsPerMm, r.y * dotsPerMm, r.width * dotsPerMm,
                                    r.height * dotsPerMm));
            break;
        case PrintedMark::Kind::Label:
            drawText(painter, qText(mark.text), r, mark.sizePt, dotsPerMm);
            break;
        }
    }
    painter.restore();
}

void PaintMarks(QPainter& painter, std::span<const CalibrationMark> marks, double dotsPerMm) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.15 * dotsPerMm);
    painter.setPen(pen);
    const double arm = 1.5 * dotsPerMm;
    for (const CalibrationMark& mark : marks) {
        const QPointF at(mark.x * dotsPerMm, mark.y * dotsPerMm);
        painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
        painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
    }
    painter.restore();
}

} // namespace quenlith::cheque
