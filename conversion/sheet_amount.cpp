#include <quenlith/sheet_amount.h>

#include "amount_reading.h"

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
};

struct Char {
    Kind kind = Kind::Other;
    char ascii = 0; // the digit, '.', '+' or '-' it stands for
    std::size_t size = 1;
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
        switch (c) {
        case ' ':
        case '\t':
            return {Kind::Blank, 0, 1};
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
        default:
            return {};
        }
    }
    const std::size_t left = static_cast<std::size_t>(end - p);
    if (b0 == 0xc2 && left >= 2 && static_cast<unsigned char>(p[1]) == 0xa5)
        return {Kind::Currency, 0, 2}; // ¥ U+00A5
    if (left < 3)
        return {};
    const auto b1 = static_cast<unsigned char>(p[1]);
    const auto b2 = static_cast<unsigned char>(p[2]);
    if (b0 == 0xe3 && b1 == 0x80 && b2 == 0x80)
        return {Kind::Blank, 0, 3}; // U+3000
    if (b0 == 0xe5 && b1 == 0x85 && b2 == 0x83)
        return {Kind::Yuan, 0, 3}; // 元 U+5143
    if (b0 == 0xef && b1 == 0xbf && b2 == 0xa5)
        return {Kind::Currency, 0, 3}; // ￥ U+FFE5
    if (b0 == 0xef && b1 == 0xbc) {    // U+FF00..U+FF3F, the full-width ASCII
        if (b2 >= 0x90 && b2 <= 0x99)
            return {Kind::Digit, static_cast<char>('0' + (b2 - 0x90)), 3};
        switch (b2) {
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

SheetAmount refused(SheetError error) {
    return {0, false, error};
}

// The amount of the bare number "[-]digits[.digits]", read as the window
// reads it.
SheetAmount amountOf(std::string_view number) {
    const detail::AmountReading reading = detail::ReadAmountText(number, '.');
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

SheetAmount ReadSheetAmount(std::string_view text) noexcept {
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
    const char* p = text.data();
    const char* const end = p + text.size();
    auto peek = [&] { return p < end ? charAt(p, end) : Char{}; };
    auto skipBlanks = [&] {
        for (Char c; p < end && (c = charAt(p, end)).kind == Kind::Blank;)
            p += c.size;
    };

    try {
        std::string number;
        number.reserve(text.size());

        skipBlanks();
        // The sign and the currency sign, in either order.
        char sign = 0;
        bool currency = false;
        for (Char c = peek(); p < end; c = peek()) {
            if (c.kind == Kind::Sign) {
                if (sign != 0)
                    return refused(SheetError::TwoSigns);
                sign = c.ascii;
                p += c.size;
            } else if (c.kind == Kind::Currency && !currency) {
                currency = true;
                p += c.size;
                skipBlanks();
            } else {
                break;
            }
        }
        if (sign == '-')
            number += '-';

        // The integer digits, perhaps grouped: `group` counts the digits
        // since the last separator, -1 before the first one.
        int group = -1;
        bool leadingZero = false;
        Char c = peek();
        for (; p < end && (c.kind == Kind::Digit || c.kind == Kind::Group); c = peek()) {
            if (c.kind == Kind::Group) {
                if (group == -1) {
                    // The digits before the first separator.
                    const std::size_t leading = number.size() - (sign == '-');
                    if (leading == 0 || leading > 3 || leadingZero)
                        return refused(SheetError::Separator);
                } else if (group != 3) {
                    return refused(SheetError::Separator);
                }
                group = 0;
            } else {
                if (group == -1 && number.size() == static_cast<std::size_t>(sign == '-'))
                    leadingZero = c.ascii == '0';
                number += c.ascii;
                if (group != -1)
                    ++group;
            }
            p += c.size;
        }
        if (group != -1 && group != 3)
            return refused(SheetError::Separator);
        if (p < end && c.kind == Kind::Point) {
            number += '.';
            p += c.size;
            for (c = peek(); p < end && c.kind == Kind::Digit; c = peek()) {
                number += c.ascii;
                p += c.size;
            }
            if (p < end && c.kind == Kind::Group)
                return refused(SheetError::Separator);
        }
        const bool hasDigits = number.find_first_of("0123456789.") != std::string::npos;
        if (p < end && c.kind == Kind::Exponent && hasDigits)
            return refused(SheetError::Scientific);
        if (!hasDigits)
            return refused(SheetError::NotANumber);

        skipBlanks();
        if (p < end && peek().kind == Kind::Yuan) {
            p += 3;
            skipBlanks();
        }
        if (p != end)
            return refused(SheetError::NotANumber);
        return amountOf(number);
    } catch (const std::bad_alloc&) {
        return refused(SheetError::NotANumber);
    }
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
    }
    return texts::kNotANumber;
}

} // namespace quenlith
