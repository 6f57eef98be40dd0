#include "cheque_paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>

namespace quenlith::cheque {

namespace {

// Texts are drawn in hundredths of a millimetre with fonts sized in them:
// a font's size then is the core's to the hundredth on every device, also
// a screen of few pixels a millimetre, where a size in points would follow
// the screen's resolution instead of the preview's scale.
constexpr double kUnits = 100;

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A sans with Chinese at `sizePt`, in units of a hundredth of a millimetre.
QFont chequeFont(double sizePt) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("PingFang SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(sizePt * kMmPerPoint * kUnits))));
    // Kerning and hinting would move a glyph from where the core put it.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Draws `text` in the line the core reserved for it: from its left, the
// font's ascent and descent centred on its middle.
void drawText(QPainter& painter, const QString& text, const MmRect& rect, double sizePt,
              double dotsPerMm) {
    const QFont font = chequeFont(sizePt);
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(text);
    const double room = rect.width * kUnits;
    painter.save();
    painter.translate(rect.x * dotsPerMm, (rect.y + rect.height / 2) * dotsPerMm);
    painter.scale(dotsPerMm / kUnits, dotsPerMm / kUnits);
    painter.setFont(font);
    if (advance > room && advance > 0)
        painter.scale(room / advance, 1);
    painter.drawText(QPointF(0, (metrics.ascent() - metrics.descent()) / 2), text);
    painter.restore();
}

} // namespace

QPageLayout ChequePageLayout(const ChequeForm& form) {
    return QPageLayout(QPageSize(QSizeF(form.width, form.height), QPageSize::Millimeter,
                                 qText(form.name), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void PaintTexts(QPainter& painter, std::span<const PlacedText> texts, double dotsPerMm) {
    painter.save();
    painter.setPen(Qt::black);
    for (const PlacedText& placed : texts)
        drawText(painter, qText(placed.text), placed.rect, placed.sizePt, dotsPerMm);
    painter.restore();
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
