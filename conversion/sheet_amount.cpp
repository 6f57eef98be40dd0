#include <quenlith/sheet_amount.h>

#include "amount_reading.h"
#include "blanks.h"

#include <quenlith/amount_field.h>
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/messages.h>

#include <string>

namespace quenlith {

namespace {

// What one character of the text is to the grammar.
enum class Kind : std::uint8_t {
    Other,
    Blank,
    Sign,
    Currency, // ¥ ￥
    Digit,
    Point,
    Group,    // , ，
    Exponent, // E e
    Yuan,     // 元
    Open,     // ( （
    Close,    // ) ）
};

struct Char {
    Kind kind = Kind::Other;
    char ascii = 0; // the digit, '.', '+' or '-' it stands for
    std::size_t size = 1;
    bool groups = false; // a blank that may group thousands
};

// Reads the character at `p` (before `end`). Only the few multi-byte
// characters of the grammar are recognised; every other byte, valid UTF-8 or
// not, is Other.
Char charAt(const char* p, const char* end) {
    const auto b0 = static_cast<unsigned char>(*p);
    if (b0 < 0x80) {
        const char c = static_cast<char>(b0);
        if (c >= '0' && c <= '9')
            return {Kind::Digit, c, 1};
        if (blanks::IsSpaceByte(c))
            return {Kind::Blank, 0, 1, c == ' '};
        switch (c) {
        case '+':
        case '-':
            return {Kind::Sign, c, 1};
        case '.':
            return {Kind::Point, '.', 1};
        case ',':
            return {Kind::Group, 0, 1};
        case 'E':
        case 'e':
            return {Kind::Exponent, 0, 1};
        case '(':
            return {Kind::Open, 0, 1};
        case ')':
            return {Kind::Close, 0, 1};
        default:
            return {};
        }
    }
    const std::size_t left = static_cast<std::size_t>(end - p);
    if (const blanks::Blank blank = blanks::WideBlankAt({p, left}); blank.size != 0)
        return {Kind::Blank, 0, blank.size, blank.groupsDigits};
    if (b0 == 0xc2 && left >= 2 && static_cast<unsigned char>(p[1]) == 0xa5)
        return {Kind::Currency, 0, 2}; // ¥ U+00A5
    if (left < 3)
        return {};
    const auto b1 = static_cast<unsigned char>(p[1]);
    const auto b2 = static_cast<unsigned char>(p[2]);
    if (b0 == 0xe5 && b1 == 0x85 && b2 == 0x83)
        return {Kind::Yuan, 0, 3}; // 元 U+5143
    if (b0 == 0xef && b1 == 0xbf && b2 == 0xa5)
        return {Kind::Currency, 0, 3}; // ￥ U+FFE5
    if (b0 == 0xef && b1 == 0xbc) {    // U+FF00..U+FF3F, the full-width ASCII
        if (b2 >= 0x90 && b2 <= 0x99)
            return {Kind::Digit, static_cast<char>('0' + (b2 - 0x90)), 3};
        switch (b2) {
        case 0x88:
            return {Kind::Open, 0, 3};
        case 0x89:
            return {Kind::Close, 0, 3};
        case 0x8b:
            return {Kind::Sign, '+', 3};
        case 0x8d:
            return {Kind::Sign, '-', 3};
        case 0x8e:
            return {Kind::Point, '.', 3};
        case 0x8c:
            return {Kind::Group, 0, 3};
        case 0xa5:
            return {Kind::Exponent, 0, 3}; // Ｅ
        default:
            break;
        }
    }
    if (b0 == 0xef && b1 == 0xbd && b2 == 0x85)
        return {Kind::Exponent, 0, 3}; // ｅ
    return {};
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The run of ASCII letters at `p`: a currency's code, or a word.
std::string_view lettersAt(const char* p, const char* end) {
    const char* q = p;
    while (q < end && isLetter(*q))
        ++q;
    return {p, static_cast<std::size_t>(q - p)};
}

bool isYuanCode(std::string_view word) {
    auto is = [&](std::string_view code) {
        if (word.size() != code.size())
            return false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if ((word[i] | 0x20) != (code[i] | 0x20))
                return false;
        }
        return true;
    };
    return is("RMB") || is("CNY");
}

// Finds the bare number of an amount's form: "[-]digits[.digits]" into
// `number`, every decoration gone and every digit kept.
SheetError bareNumber(std::string_view text, std::string& number) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto peek = [&] { return p < end ? charAt(p, end) : Char{}; };
    auto skipBlanks = [&] {
        for (Char c; p < end && (c = charAt(p, end)).kind == Kind::Blank;)
            p += c.size;
    };
    // A code of three letters that is not the yuan's is another currency;
    // any other word is no amount.
    auto refuseWord = [](std::string_view word) {
        return word.size() == 3 ? SheetError::Currency : SheetError::NotANumber;
    };

    skipBlanks();
    const bool parenthesis = peek().kind == Kind::Open;
    if (parenthesis) {
        p += peek().size;
        skipBlanks();
    }
    // The sign and the currency, in either order.
    char sign = 0;
    bool currency = false;
    for (Char c = peek(); p < end; c = peek()) {
        if (c.kind == Kind::Sign) {
            if (sign != 0 || parenthesis)
                return SheetError::TwoSigns;
            sign = c.ascii;
            p += c.size;
        } else if (c.kind == Kind::Currency || isLetter(*p)) {
            const std::string_view word = c.kind == Kind::Currency ? "" : lettersAt(p, end);
            if (!word.empty() && !isYuanCode(word)) {
                // A code only when an amount follows it: "USD 5", not "abc".
                p += word.size();
                skipBlanks();
                const Kind next = peek().kind;
                const bool amount =
                    p < end && (next == Kind::Digit || next == Kind::Sign || next == Kind::Point);
                return amount ? refuseWord(word) : SheetError::NotANumber;
            }
            if (currency)
                return c.kind == Kind::Currency && word.empty() ? SheetError::NotANumber
                                                                : SheetError::Currency;
            currency = true;
            p += word.empty() ? c.size : word.size();
            skipBlanks();
        } else {
            break;
        }
    }
    const std::size_t signBytes = sign == '-' || parenthesis ? 1 : 0;
    if (signBytes != 0)
        number += '-';

    // The integer digits, perhaps grouped: `group` counts the digits since
    // the last separator, -1 before the first one; `blankGroups` says what
    // the first separator was (a blank, or a comma), which every other
    // must repeat.
    int group = -1;
    bool leadingZero = false;
    bool blankGroups = false;
    Char c = peek();
    for (; p < end; c = peek()) {
        bool separates = c.kind == Kind::Group;
        if (c.groups && number.size() > signBytes) {
            // A blank between digits groups them; anywhere else it ends the number.
            const Char after = p + c.size < end ? charAt(p + c.size, end) : Char{};
            separates = after.kind == Kind::Digit;
        }
        if (separates) {
            const bool blank = c.kind == Kind::Blank;
            if (group == -1) {
                // The digits before the first separator.
                const std::size_t leading = number.size() - signBytes;
                if (leading == 0 || leading > 3 || leadingZero)
                    return SheetError::Separator;
                blankGroups = blank;
            } else if (group != 3 || blank != blankGroups) {
                return SheetError::Separator;
            }
            group = 0;
        } else if (c.kind == Kind::Digit) {
            if (group == -1 && number.size() == signBytes)
                leadingZero = c.ascii == '0';
            number += c.ascii;
            if (group != -1)
                ++group;
        } else {
            break;
        }
        p += c.size;
    }
    if (group != -1 && group != 3)
        return SheetError::Separator;
    if (p < end && c.kind == Kind::Point) {
        number += '.';
        p += c.size;
        for (c = peek(); p < end && c.kind == Kind::Digit; c = peek()) {
            number += c.ascii;
            p += c.size;
        }
        if (p < end && c.kind == Kind::Group)
            return SheetError::Separator;
    }
    const bool hasDigits = number.size() > signBytes;
    if (p < end && c.kind == Kind::Exponent && hasDigits)
        return SheetError::Scientific;
    if (!hasDigits)
        return SheetError::NotANumber;
    if (p < end && c.kind == Kind::Sign && c.ascii == '-') {
        if (sign != 0 || parenthesis)
            return SheetError::TwoSigns;
        sign = '-';
        number.insert(0, 1, '-');
        p += c.size;
    }

    skipBlanks();
    if (p < end && peek().kind == Kind::Yuan) {
        p += 3;
        skipBlanks();
    } else if (p < end && isLetter(*p)) {
        const std::string_view word = lettersAt(p, end);
        if (!isYuanCode(word))
            return refuseWord(word);
        if (currency)
            return SheetError::Currency;
        p += word.size();
        skipBlanks();
    }
    if (p < end && peek().kind == Kind::Sign)
        return sign != 0 || parenthesis ? SheetError::TwoSigns : SheetError::NotANumber;
    const bool closed = p < end && peek().kind == Kind::Close;
    if (closed) {
        p += peek().size;
        skipBlanks();
    }
    if (closed != parenthesis)
        return SheetError::Parenthesis;
    if (p != end)
        return SheetError::NotANumber;
    return SheetError::None;
}

SheetAmount refused(SheetError error) {
    return {0, false, error};
}

// The amount of the bare number "[-]digits[.digits]", its digits read
// once: exact on them, and through the double only where the window's
// rounding of the double decides (past the second decimal, or out of range,
// where a double's own limits give the window's refusals).
SheetAmount amountOf(std::string_view number, Rounding rounding) {
    bool negative = false;
    const auto fen = DecimalTextToFen(number, '.', negative);
    // The full stop alone, which the window reads as 0.
    if (!fen)
        return {0, negative, SheetError::None};
    const std::size_t point = number.find('.');
    const bool twoDecimals = point == std::string_view::npos || number.size() - point <= 3;
    if (rounding == Rounding::Digits || (twoDecimals && *fen <= kMaxFen)) {
        if (*fen > kMaxFen)
            return refused(SheetError::OutOfRange);
        return {*fen, negative, SheetError::None};
    }
    const detail::AmountReading reading = detail::ReadAmountDouble(number, '.');
    switch (reading.error) {
    case AmountError::None:
        return {reading.fen, reading.negative, SheetError::None};
    case AmountError::NotANumber:
        return refused(SheetError::NotANumber);
    case AmountError::OtherFailure:
        return refused(SheetError::Overflow);
    case AmountError::OutOfRange:
        return refused(SheetError::OutOfRange);
    }
    return refused(SheetError::NotANumber);
}

} // namespace

SheetAmount ReadSheetAmount(std::string_view text, Rounding rounding) noexcept {
    // Most texts are already bare numbers.
    {
        SheetAmount plain;
        if (const auto fen = PlainTextToFen(text, '.', plain.negative)) {
            if (*fen > kMaxFen)
                return refused(SheetError::OutOfRange);
            plain.fen = *fen;
            return plain;
        }
    }
    try {
        std::string number;
        number.reserve(text.size());
        if (const SheetError error = bareNumber(text, number); error != SheetError::None)
            return refused(error);
        return amountOf(number, rounding);
    } catch (const std::bad_alloc&) {
        return refused(SheetError::NotANumber);
    }
}

SheetAmount ReadSheetAmount(std::string_view text) noexcept {
    return ReadSheetAmount(text, Rounding::Digits);
}

std::string PasteAmount(std::string_view text, char decimalSeparator) {
    const std::string_view line = PasteLine(text);
    try {
        TextToAmount(line, decimalSeparator);
        return std::string(line);
    } catch (const EConvertError&) {
    } catch (const EOverflow&) {
        return std::string(line);
    }
    std::string number;
    number.reserve(line.size());
    if (bareNumber(line, number) != SheetError::None)
        return std::string(line);
    if (const auto point = number.find('.'); point != std::string::npos)
        number[point] = decimalSeparator;
    return number;
}

std::string_view SheetErrorMessage(SheetError error) noexcept {
    switch (error) {
    case SheetError::None:
        return {};
    case SheetError::NotANumber:
        return texts::kNotANumber;
    case SheetError::Separator:
        return texts::kSeparatorMisplaced;
    case SheetError::TwoSigns:
        return texts::kTwoSigns;
    case SheetError::Scientific:
        return texts::kScientific;
    case SheetError::OutOfRange:
        return kRangeMessage;
    case SheetError::Overflow:
        return texts::kOtherFailure;
    case SheetError::Parenthesis:
        return texts::kParenthesis;
    case SheetError::Currency:
        return texts::kForeignCurrency;
    }
    return texts::kNotANumber;
}

} // namespace quenlith
