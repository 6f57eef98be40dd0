// Checking a capital text against the amount typed in figures, as a clerk
// checks a cheque: does 壹佰贰拾叁圆肆角陆分 say 123.45? The text is read as
// ReadCapitals reads it, the figures as the window reads them
// (CapitalsOfText), so "123.454" and 壹佰贰拾叁圆肆角伍分 agree, as the window
// would have written that text for it.
#pragma once

#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quenlith {

enum class CheckVerdict : std::uint8_t {
    Unread,         // the capital text is refused: see `reading`
    ReadOnly,       // no figures to compare with (empty or blanks): the reading alone
    FiguresRefused, // the figures are no amount the window writes: see `figuresError`
    Matches,        // the text says the amount of the figures
    Differs,        // it says another amount
};

struct CapitalCheck {
    CapitalReading reading;
    CheckVerdict verdict = CheckVerdict::Unread;
    AmountError figuresError = AmountError::None;
    std::uint64_t figuresFen = 0; // the figures rounded to fen as the window rounds them
    bool figuresNegative = false;
};

// Whether two exact amounts are the same: the same fen, and the same sign
// unless they are zero, which has none (零 is 0 and -0.001 alike).
// Example: SameAmount(0, true, 0, false) and !SameAmount(5, true, 5, false).
constexpr bool SameAmount(std::uint64_t fen, bool negative, std::uint64_t otherFen,
                          bool otherNegative) noexcept {
    return fen == otherFen && (fen == 0 || negative == otherNegative);
}

// Reads `capitals` and compares it with the amount typed as `figures` with
// the one-byte `decimalSeparator`. Zero matches 零 whatever its sign.
// Example: CheckCapitals("壹佰贰拾叁圆肆角陆分", "123.45", '.').verdict
// == CheckVerdict::Differs.
CapitalCheck CheckCapitals(std::string_view capitals, std::string_view figures,
                           char decimalSeparator) noexcept;

// Room for the longest line CheckMessageTo writes.
inline constexpr std::size_t kMaxCheckMessageBytes = 256;

// The line a front end shows for `check`, both amounts with
// `decimalSeparator`:
//   与金额数字相符：大写金额 123.45，金额数字 123.45
//   与金额数字不符：大写金额 123.46，金额数字 123.45
//   大写金额：123.45                                   (no figures)
//   大写金额：123.45。系统提示：请输入正确的金额数据     (figures refused)
// and the reader's reason when the text is refused. Returns its length.
std::size_t CheckMessageTo(const CapitalCheck& check, char decimalSeparator,
                           std::span<char, kMaxCheckMessageBytes> out) noexcept;

} // namespace quenlith
