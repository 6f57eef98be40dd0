// A cheque's texts placed on its form: what each box says is a rule the
// core already has (the date of issue, the capitals, the amount as a bank
// export writes it); this file decides where it goes and how large.
#include <quenlith/amount_text.h>
#include <quenlith/cheque.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/messages.h>
#include <quenlith/sheet_amount.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace quenlith {

namespace {

struct FieldNames {
    ChequeField field;
    std::string_view label;
    std::string_view key;
};

constexpr std::array<FieldNames, kChequeFieldCount> kFields{{
    {ChequeField::Date, texts::kChequeDate, "date"},
    {ChequeField::Payee, texts::kChequePayee, "payee"},
    {ChequeField::Amount, texts::kChequeAmount, "amount"},
    {ChequeField::Purpose, texts::kChequePurpose, "purpose"},
    {ChequeField::Account, texts::kChequeAccount, "account"},
    {ChequeField::Bank, texts::kChequeBank, "bank"},
}};

const FieldNames& namesOf(ChequeField field) {
    return kFields[static_cast<std::size_t>(field)];
}

// Widths in em: Chinese and full-width characters take a whole em, Latin
// letters, digits and signs (below U+1100, where the wide scripts start)
// take at most 0.6 em in the sans fonts that carry Chinese; a stray byte of
// broken UTF-8 is counted as a whole em, never as less than it may draw.
double emsOf(std::string_view text) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xC0 && lead < 0xE0)
            length = 2, code = lead & 0x1Fu;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3, code = lead & 0x0Fu;
        else if (lead >= 0xF0 && lead < 0xF8)
            length = 4, code = lead & 0x07u;
        bool valid = lead < 0x80 || length > 1;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        if (!valid) {
            ems += 1;
            ++i;
            continue;
        }
        ems += code < 0x1100 ? 0.6 : 1.0;
        i += length;
    }
    return ems;
}

// A size in points as a refusal says it: tenths at most, "7" or "7.5".
std::string pointsText(double pt) {
    const long tenths = std::lround(pt * 10);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

// The integer digits grouped by threes: 1234567 -> "1,234,567".
std::string grouped(std::uint64_t whole) {
    const std::string digits = std::to_string(whole);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// The reason of a refused amount or date without the "系统提示：" its messages
// carry as boxes of their own; the field's name stands there instead.
std::string_view bareReason(std::string_view message) {
    constexpr std::string_view prefix = texts::kSystemNotice;
    if (message.starts_with(prefix))
        message.remove_prefix(prefix.size());
    return message;
}

class Layout {
public:
    Layout(const ChequeForm& form, CalibrationOffset offset) : m_form(form), m_offset(offset) {}

    void refuse(ChequeField field, std::string_view box, std::string_view reason) {
        std::string message(box.empty() ? namesOf(field).label : box);
        message += "：";
        message += reason;
        m_result.refusals.push_back({field, std::string(box), std::move(message)});
    }

    std::optional<CalendarDate> date(std::string_view text) {
        text = Trim(text);
        if (text.empty()) {
            refuse(ChequeField::Date, {}, texts::kChequeMissing);
            return std::nullopt;
        }
        // The forms the tool's --date reads (2026-01-15, 2026/1/15,
        // 2026年1月15日), or the capitals; a date that reads two ways is
        // refused as such rather than guessed.
        const FigureDateReading figures = ReadDateInFigures(text);
        std::optional<CalendarDate> date;
        if (figures)
            date = figures.date;
        else if (const DateReading reading = ReadChequeDate(text))
            date = reading.date;
        if (!date) {
            refuse(ChequeField::Date, {},
                   figures.error == FigureDateError::Ambiguous
                       ? bareReason(FigureDateErrorMessage(figures.error))
                       : std::string_view(texts::kChequeNotADate));
            return std::nullopt;
        }
        if (date->year < m_form.firstYear || date->year > m_form.lastYear) {
            refuse(ChequeField::Date, {},
                   std::string(texts::kChequeYears) + std::to_string(m_form.firstYear) +
                       texts::kChequeYearsTo + std::to_string(m_form.lastYear) +
                       texts::kChequeYearsEnd);
            return std::nullopt;
        }
        return date;
    }

    std::optional<std::uint64_t> amount(std::string_view text) {
        text = Trim(text);
        if (text.empty()) {
            refuse(ChequeField::Amount, {}, texts::kChequeMissing);
            return std::nullopt;
        }
        const SheetAmount read = ReadSheetAmount(text);
        if (!read) {
            refuse(ChequeField::Amount, {}, bareReason(SheetErrorMessage(read.error)));
            return std::nullopt;
        }
        if (read.negative || read.fen == 0) {
            refuse(ChequeField::Amount, {}, texts::kChequeNotPositive);
            return std::nullopt;
        }
        return read.fen;
    }

    // A text set in its box at the largest size up to the box's own that
    // keeps it inside.
    void place(const FormBox& box, std::string text) {
        if (text.empty())
            return;
        const double ems = emsOf(text);
        const double mmPerPt = ems * kMmPerPoint;
        double size = box.sizePt;
        if (mmPerPt * size > box.box.width) {
            const double fitted = box.box.width / mmPerPt;
            if (fitted < box.minSizePt) {
                refuse(ChequeFieldOf(box.content), box.name,
                       std::string(texts::kChequeTooLong) + pointsText(box.minSizePt) +
                           texts::kChequeTooLongEnd);
                return;
            }
            // Tenths of a point, rounded down so that the text stays inside.
            size = std::max(box.minSizePt, std::floor(fitted * 10) / 10);
        }
        const double width = mmPerPt * size;
        double x = box.box.x;
        if (box.align == TextAlign::Center)
            x += (box.box.width - width) / 2;
        else if (box.align == TextAlign::Right)
            x += box.box.width - width;
        add(box, std::move(text), x, width, box.box, size);
    }

    // One figure a column from the highest digit to 分, ¥ in the column
    // before it, the columns further left empty.
    void figures(const FormBox& box, std::uint64_t fen) {
        std::string digits = std::to_string(fen);
        if (digits.size() < 3) // below one yuan: 0 in the 元 column, as ¥0.05 is written
            digits.insert(0, 3 - digits.size(), '0');
        const std::size_t columns = box.columns.size();
        if (digits.size() + 1 > columns) {
            std::uint64_t most = 1;
            for (std::size_t i = 1; i < columns; ++i)
                most *= 10;
            refuse(ChequeField::Amount, box.name,
                   std::string(texts::kChequeTooManyDigits) + ChequeAmountFigures(most - 1));
            return;
        }
        const double columnWidth = box.box.width / static_cast<double>(columns);
        const std::size_t first = columns - digits.size();
        const auto column = [&](std::size_t c, std::string text) {
            const MmRect cell{box.box.x + columnWidth * static_cast<double>(c), box.box.y,
                              columnWidth, box.box.height};
            const double width = emsOf(text) * kMmPerPoint * box.sizePt;
            add(box, std::move(text), cell.x + (columnWidth - width) / 2, width, cell, box.sizePt);
        };
        column(first - 1, "¥");
        for (std::size_t i = 0; i < digits.size(); ++i)
            column(first + i, std::string(1, digits[i]));
    }

    ChequeLayout finish() {
        if (!m_result.refusals.empty())
            m_result.texts.clear();
        return std::move(m_result);
    }

private:
    void add(const FormBox& box, std::string text, double x, double width, const MmRect& cell,
             double size) {
        const double line = size * kMmPerPoint * kChequeLineEm;
        PlacedText placed;
        placed.text = std::move(text);
        placed.box = box.name;
        placed.content = box.content;
        placed.field = ChequeFieldOf(box.content);
        placed.rect = {x + m_offset.x, cell.y + (cell.height - line) / 2 + m_offset.y, width, line};
        placed.boxRect = {cell.x + m_offset.x, cell.y + m_offset.y, cell.width, cell.height};
        placed.sizePt = size;
        m_result.texts.push_back(std::move(placed));
    }

    const ChequeForm& m_form;
    CalibrationOffset m_offset;
    ChequeLayout m_result;
};

} // namespace

std::string_view ChequeFieldLabel(ChequeField field) noexcept {
    return namesOf(field).label;
}

std::string_view ChequeFieldKey(ChequeField field) noexcept {
    return namesOf(field).key;
}

std::optional<ChequeField> ChequeFieldNamed(std::string_view name) noexcept {
    constexpr std::string_view bom = "\xEF\xBB\xBF"; // a spreadsheet's mark before the header
    if (name.starts_with(bom))
        name.remove_prefix(bom.size());
    name = Trim(name);
    for (const FieldNames& names : kFields) {
        if (name == names.label)
            return names.field;
        if (name.size() == names.key.size() &&
            std::equal(name.begin(), name.end(), names.key.begin(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            }))
            return names.field;
    }
    return std::nullopt;
}

ChequeField ChequeFieldOf(ChequeContent content) noexcept {
    switch (content) {
    case ChequeContent::DateCapitals:
    case ChequeContent::DateFigures:
        return ChequeField::Date;
    case ChequeContent::Payee:
        return ChequeField::Payee;
    case ChequeContent::AmountCapitals:
    case ChequeContent::AmountFigures:
    case ChequeContent::AmountBoxes:
        return ChequeField::Amount;
    case ChequeContent::Purpose:
        return ChequeField::Purpose;
    case ChequeContent::Account:
        return ChequeField::Account;
    case ChequeContent::Bank:
        return ChequeField::Bank;
    }
    return ChequeField::Payee;
}

double ChequeTextWidth(std::string_view text, double sizePt) noexcept {
    return emsOf(text) * sizePt * kMmPerPoint;
}

std::string ChequeAmountFigures(std::uint64_t fen) {
    std::string text = "¥";
    text += grouped(fen / 100);
    text += '.';
    text += static_cast<char>('0' + fen % 100 / 10);
    text += static_cast<char>('0' + fen % 10);
    return text;
}

std::string ChequeDateFigures(CalendarDate date) {
    std::string text = std::to_string(date.year);
    text += "年";
    text += std::to_string(date.month);
    text += "月";
    text += std::to_string(date.day);
    text += "日";
    return text;
}

ChequeLayout LayOutCheque(const ChequeForm& form, const ChequeFields& fields,
                          CalibrationOffset offset) {
    Layout layout(form, offset);
    const std::optional<CalendarDate> date = layout.date(fields.date);
    const std::optional<std::uint64_t> fen = layout.amount(fields.amount);
    for (const FormBox& box : form.boxes) {
        switch (box.content) {
        case ChequeContent::DateCapitals:
            if (date)
                layout.place(box, ChequeDateOf(*date).value_or(std::string()));
            break;
        case ChequeContent::DateFigures:
            if (date)
                layout.place(box, ChequeDateFigures(*date));
            break;
        case ChequeContent::AmountCapitals:
            if (fen) {
                CapitalBuffer buffer;
                const auto capitals = CapitalsOfFen(*fen, false, form.capitalsStyle, buffer);
                layout.place(box, std::string(capitals.value_or(std::string_view())));
            }
            break;
        case ChequeContent::AmountFigures:
            if (fen)
                layout.place(box, ChequeAmountFigures(*fen));
            break;
        case ChequeContent::AmountBoxes:
            if (fen)
                layout.figures(box, *fen);
            break;
        case ChequeContent::Payee:
        case ChequeContent::Purpose:
        case ChequeContent::Account:
        case ChequeContent::Bank:
            layout.place(box, std::string(Trim(fields[ChequeFieldOf(box.content)])));
            break;
        }
    }
    return layout.finish();
}

std::vector<CalibrationMark> CalibrationMarks(const ChequeForm& form, CalibrationOffset offset) {
    std::vector<CalibrationMark> marks;
    marks.reserve(form.boxes.size() * 4);
    for (const FormBox& box : form.boxes) {
        const MmRect& r = box.box;
        for (const double x : {r.x, r.x + r.width})
            for (const double y : {r.y, r.y + r.height})
                marks.push_back({x + offset.x, y + offset.y});
    }
    return marks;
}

} // namespace quenlith
