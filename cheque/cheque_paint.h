// Drawing a laid-out cheque with QPainter, the same way on every device:
// the window's preview, the printer, a PDF. Where each text goes and how
// large is the core's (LayOutCheque); this only turns millimetres and
// points into the device's pixels.
#pragma once

#include <quenlith/cheque.h>

#include <QFont>
#include <QPageSize>
#include <QPainter>

#include <span>
#include <vector>

namespace quenlith::cheque {

// The paper of `form`, exactly its size in millimetres.
QPageSize ChequePageSize(const ChequeForm& form);

// Makes the painter's unit a hundredth of a millimetre on a device of
// `pixelsPerMm`, from the top left corner of the paper: fonts and lines
// are then set to the hundredth, also on a screen of few pixels.
void UseMillimetres(QPainter& painter, double pixelsPerMm);

// The font the texts are printed in at `sizePt` points, sized for a
// painter set up by UseMillimetres. A Chinese sans font where one is
// installed; fontconfig picks another that has the characters otherwise.
QFont ChequeFont(double sizePt);

// What the bank has printed on the form, in grey: for the preview only.
void DrawPrintedForm(QPainter& painter, const ChequeForm& form);

// Our texts, in black: each from its rectangle's left, its em box at the
// rectangle's top, condensed to the rectangle's width if the font runs
// wider than the core reckoned.
void DrawTexts(QPainter& painter, std::span<const PlacedText> texts);

// The test print: a cross of 3 mm at every mark.
void DrawCalibrationMarks(QPainter& painter, std::span<const CalibrationMark> marks);

} // namespace quenlith::cheque
