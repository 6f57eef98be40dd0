// Drawing a laid-out cheque with QPainter, the same way on a PDF page, a
// printer's page and the window's preview: lengths come from the core in
// millimetres and are drawn at `dotsPerMm` device units a millimetre.
#pragma once

#include <quenlith/cheque.h>

#include <QColor>
#include <QFont>

#include <span>

class QPainter;

namespace quenlith::cheque {

// The font every cheque text is set in: a sans with Chinese, at `pointSize`.
QFont ChequeFont(double pointSize);

// Our texts, black, each from its rectangle's left with its em box
// centred on the rectangle's, condensed to the rectangle's width should
// the font run wider than the core reckoned.
void PaintTexts(QPainter& painter, std::span<const PlacedText> texts, double dotsPerMm);

// What the bank has printed, for the preview only (never on the paper).
void PaintForm(QPainter& painter, const ChequeForm& form, double dotsPerMm,
               QColor colour = QColor(150, 150, 150));

// A test print's crosses, 3 mm across, at every box's corners.
void PaintMarks(QPainter& painter, std::span<const CalibrationMark> marks, double dotsPerMm);

} // namespace quenlith::cheque
