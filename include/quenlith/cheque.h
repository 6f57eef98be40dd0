// A cheque laid out on the bank's own pre-printed form (套打): from a form
// template and a cheque's fields, every text to print, each with its place,
// size and font size in millimetres and points.
//
// Positions are millimetres from the top left corner of the form, x to the
// right and y down; font sizes are points (1 pt = 25.4/72 mm). What goes
// where is the template's (ChequeForm, read from JSON by ReadChequeForm;
// the format is in the README); what is written is the core's own rules:
// the date of issue in capitals (ChequeDateOf) and the same date in figures
// on the stub (2026年1月15日), the amount in capitals (CapitalsOfFen, 人民币
// only when the template asks for it, since the form prints 人民币（大写）)
// and on the stub in figures (¥1,234.56), and the amount again one digit a
// box with ¥ in the box just left of the highest digit.
//
// Nothing prints outside its box: a text is set smaller, down to the
// template's smallest size, and refused beyond that. A cheque with any
// refusal gets no texts at all. Pure: no I/O, no state, safe on any thread.
#pragma once

#include <quenlith/conversion/capital_style.h>
#include <quenlith/conversion/cheque_date.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// A rectangle on the form, in millimetres from its top left corner.
struct MmRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const MmRect&, const MmRect&) = default;
};

inline constexpr double kMmPerPoint = 25.4 / 72.0;

// The height of the line a text takes, in em: the ascent and descent of
// the sans fonts that carry Chinese, whose glyphs reach above and below
// the em square. A box must be at least this high for its size.
inline constexpr double kChequeLineEm = 1.2;

// The fields a person fills in, as the window names them, the batch's CSV
// columns name them and a refusal names them.
enum class ChequeField : std::uint8_t {
    Date,    // 出票日期
    Payee,   // 收款人
    Amount,  // 金额
    Purpose, // 用途
    Account, // 出票人账号
    Bank,    // 付款行名称
};
inline constexpr std::size_t kChequeFieldCount = 6;

// "出票日期", "收款人", "金额", "用途", "出票人账号", "付款行名称".
std::string_view ChequeFieldLabel(ChequeField field) noexcept;
// "date", "payee", "amount", "purpose", "account", "bank": the English CSV
// headings and the keys of the C interface's JSON.
std::string_view ChequeFieldKey(ChequeField field) noexcept;
// The field a CSV heading or JSON key names, in Chinese or English (blanks
// around it ignored, English in any case); std::nullopt for any other text.
std::optional<ChequeField> ChequeFieldNamed(std::string_view name) noexcept;

// What a box of the form shows.
enum class ChequeContent : std::uint8_t {
    DateCapitals,   // 贰零贰陆年零壹月壹拾伍日
    DateFigures,    // 2026年1月15日 (the stub)
    Payee,          // 收款人
    AmountCapitals, // 壹仟贰佰叁拾肆圆伍角陆分
    AmountFigures,  // ¥1,234.56 (the stub)
    AmountBoxes,    // one digit a column, ¥ before the highest
    Purpose,        // 用途
    Account,        // 出票人账号
    Bank,           // 付款行名称
};

// The field whose value a content shows.
ChequeField ChequeFieldOf(ChequeContent content) noexcept;

enum class TextAlign : std::uint8_t { Left, Center, Right };

// A box of the form that one of our texts goes into.
struct FormBox {
    std::string name; // as the template names it ("收款人", "存根收款人"); refusals quote it
    ChequeContent content = ChequeContent::Payee;
    MmRect box;
    TextAlign align = TextAlign::Left;
    double sizePt = 12;   // the size it is set in when it fits
    double minSizePt = 0; // the smallest it may shrink to
    // AmountBoxes only: the columns' labels from the highest place to 分
    // (亿 千 百 十 万 千 百 十 元 角 分), the box cut into as many equal columns.
    std::vector<std::string> columns;
};

// What the bank has printed on the form, drawn in the preview only.
struct PrintedMark {
    enum class Kind : std::uint8_t { Line, Rect, Label };
    Kind kind = Kind::Line;
    MmRect rect;       // a Line goes from (x, y) to (x + width, y + height)
    std::string text;  // Label only
    double sizePt = 9; // Label only
};

struct ChequeForm {
    std::string name; // "转账支票"
    double width = 0; // the paper, in mm
    double height = 0;
    int firstYear = 0; // the years of issue the form takes
    int lastYear = 0;
    // The style of the capitals ("amount_style", in the style's words): the
    // window's by default, and no 人民币, which the form prints itself.
    CapitalStyle capitalsStyle;
    std::vector<FormBox> boxes;
    std::vector<PrintedMark> printed;
};

// Why a template was not read.
struct FormReading {
    std::optional<ChequeForm> form;
    // Where and why: "模板有误：fields[2].box：与另一个格子重叠：收款人"; empty
    // when read.
    std::string error;
};

// Reads a template (JSON, UTF-8; the keys are in the README). Everything is
// checked once, here: no key it does not know, every box inside the paper
// and over no other, sizes positive and fitting the box's height (a line
// of kChequeLineEm) and a figure its column, the smallest size no larger
// than the size, columns for AmountBoxes and none elsewhere.
FormReading ReadChequeForm(std::string_view json);

// The built-in templates, 转账支票 and 现金支票, as JSON in the format
// ReadChequeForm reads (the same text a user copies to start a template).
struct ChequeFormText {
    std::string_view name;
    std::string_view json;
};
std::span<const ChequeFormText> BuiltinChequeForms() noexcept;
// The built-in form named `name`, read; std::nullopt for another name.
std::optional<ChequeForm> BuiltinChequeForm(std::string_view name);

// The printer's error, measured once for each template and printer: every
// text moves by it (the bank's printed marks do not).
struct CalibrationOffset {
    double x = 0; // mm, to the right
    double y = 0; // mm, down
};

// A cheque as a person fills it in: texts as typed or read from a CSV. The
// date is ISO (2026-01-15) or capitals as ChequeDateOf writes them; the
// amount is any text ReadSheetAmount reads (1,234.56, ¥1234.56). Payee,
// purpose, account and bank may be empty.
struct ChequeFields {
    std::string_view date;
    std::string_view payee;
    std::string_view amount;
    std::string_view purpose;
    std::string_view account;
    std::string_view bank;

    std::string_view& operator[](ChequeField field) noexcept {
        switch (field) {
        case ChequeField::Date:
            return date;
        case ChequeField::Payee:
            return payee;
        case ChequeField::Amount:
            return amount;
        case ChequeField::Purpose:
            return purpose;
        case ChequeField::Account:
            return account;
        case ChequeField::Bank:
            return bank;
        }
        return payee;
    }
    std::string_view operator[](ChequeField field) const noexcept {
        return const_cast<ChequeFields&>(*this)[field];
    }
};

// One text to print.
struct PlacedText {
    std::string text; // UTF-8; one character for a figure box
    std::string box;  // FormBox::name
    ChequeContent content = ChequeContent::Payee;
    ChequeField field = ChequeField::Payee;
    // Where the text sits, with the calibration offset: its width is the
    // text's advance at sizePt as ChequeTextWidth reckons it, its height
    // the line (kChequeLineEm), centred in the box's height and aligned as
    // the box says. A front end draws the text from rect.x with the font's
    // ascent and descent centred on the rectangle's middle, and condenses
    // it to rect.width should its font run wider.
    MmRect rect;
    MmRect boxRect; // the form's box (a figure's column) with the offset
    double sizePt = 12;
};

struct ChequeRefusal {
    ChequeField field;
    std::string box;     // the form's box, "" for a refusal of the value itself
    std::string message; // "收款人太长：缩到最小字号8磅仍超出支票上的格子"
};

struct ChequeLayout {
    std::vector<PlacedText> texts; // empty when anything was refused
    std::vector<ChequeRefusal> refusals;

    explicit operator bool() const { return refusals.empty(); }
};

// Lays out `fields` on `form`. Refused, with a message naming the field:
// no amount or date, an amount that is not one, zero or negative, or with
// more digits than the boxes hold (¥ needs one more); a date that is no
// day, or outside the form's years; a text too long for its box at the
// form's smallest size. Every refusal is reported, not only the first.
ChequeLayout LayOutCheque(const ChequeForm& form, const ChequeFields& fields,
                          CalibrationOffset offset = {});

// The width, in mm, the layout reckons `text` takes at `sizePt`: a full
// em for Chinese and full-width characters, 0.6 em for the rest, a sans
// font's widest digits and capitals with room to spare.
double ChequeTextWidth(std::string_view text, double sizePt) noexcept;

// The stub's figures: 123456 fen -> "¥1,234.56".
std::string ChequeAmountFigures(std::uint64_t fen);
// The stub's date: 2026-01-15 -> "2026年1月15日".
std::string ChequeDateFigures(CalendarDate date);

// The crosses of a test print, for calibration: the four corners of every
// box, with the offset. A front end draws a cross of 3 mm at each.
struct CalibrationMark {
    double x = 0;
    double y = 0;
};
std::vector<CalibrationMark> CalibrationMarks(const ChequeForm& form,
                                              CalibrationOffset offset = {});

} // namespace quenlith
