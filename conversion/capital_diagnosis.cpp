// The diagnosis: why a text the fast road did not accept is not a capital
// amount, and at which character. It runs only for refused texts, so it is
// written to be followed rather than to be fast.
#include "read_tokens.h"

namespace quenlith::reading {

namespace {

// What is wrong where the text has `found` and the rules want `expected`.
ReadError mismatch(std::uint8_t expected, std::uint8_t found) {
    if (expected == 0)
        return ReadError::MissingZero;
    if (found == 0)
        return ReadError::ExtraZero;
    if (isWhole(expected))
        return ReadError::MissingWhole;
    if (isYuan(expected))
        return ReadError::MissingYuan;
    if (isDigit(expected) && !isDigit(found))
        return ReadError::MissingDigit;
    if (isDigit(found))
        return ReadError::MissingUnit;
    return ReadError::UnitOrder;
}

// What is wrong where the text ends and the rules want `expected`.
ReadError missingAtEnd(std::uint8_t expected) {
    return expected == 0 ? ReadError::MissingZero : mismatch(expected, rules::kGlyphCount);
}

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000};

// Whether the text's `found` is the word the writer's row has: 圆 and 元,
// 整 and 正 are the style's to choose, and either is right.
bool sameWord(std::uint8_t expected, std::uint8_t found) {
    return expected == found || (isYuan(expected) && isYuan(found)) ||
           (isWhole(expected) && isWhole(found));
}

// The check that makes one description serve both directions: the writer
// writes the amount with every choice of the style open (each optional 零
// marked, 圆 or 元, 整 or 正, and the 整 after 角 that may be left out at
// the end), and the text must follow that row token for token. The first
// difference is the error. A text with none is one the writer writes, and
// the fast road reads every such text, so none comes here; were one to,
// it is refused rather than read by a second road.
CapitalReading follow(const Tokens& tokens, std::uint64_t fen, bool negative,
                      const CapitalStyle& shape) {
    rules::TokenRow row;
    rules::WriteTokens(fen, negative, shape, true, row);
    const std::size_t n = tokens.size;
    const auto& t = tokens.at;
    std::size_t i = 0;
    for (std::size_t j = row.begin; j < rules::TokenRow::end; ++j) {
        const std::uint8_t expected = row.tokens[j];
        if (expected >= rules::kGlyphCount) {
            if (i < n && t[i] == 0)
                ++i;
            continue;
        }
        if (i == n) {
            const bool wholeAfterJiao = isWhole(expected) && j + 1 == rules::TokenRow::end &&
                                        row.tokens[j - 1] == rules::kJiao;
            if (wholeAfterJiao)
                break;
            return Refusal(missingAtEnd(expected), n + 1);
        }
        if (!sameWord(expected, t[i]))
            return Refusal(mismatch(expected, t[i]), i + 1);
        ++i;
    }
    if (i < n)
        return Refusal(t[i] == 0 ? ReadError::ExtraZero : ReadError::TrailingText, i + 1);
    return Refusal(ReadError::NotCapital, 1);
}

} // namespace

// One pass from the left checks what the writer's row cannot show well:
// the order of the units, a digit without its unit and a unit without its
// digit, the sign, 人民币 and the range. It works out the amount on the way,
// and where the text holds together, the writer's row for that amount
// shows the first thing that is wrong and why.
CapitalReading Diagnose(const Tokens& tokens) {
    const std::size_t n = tokens.size;
    const auto& t = tokens.at;

    // What shapes the writer's row besides the amount: 人民币, the sign, and
    // 零圆 in front of an amount below one yuan.
    CapitalStyle shape;
    bool negative = false;
    std::size_t i = 0;
    if (n >= 3 && t[0] == rules::kRen && t[1] == rules::kMin && t[2] == rules::kBi) {
        shape.prefix = true;
        i = 3;
    }
    const std::size_t signAt = i + 1;
    if (i < n && t[i] == rules::kNegative) {
        negative = true;
        ++i;
    }
    if (i == n)
        return Refusal(ReadError::MissingDigit, n + 1);

    enum Stage { Integer, AfterYuan, AfterJiao, AfterFen, AfterWhole };
    Stage stage = Integer;
    // Zero: 零 alone, or 零圆 and what the zero-yuan style writes after it.
    if (t[i] == 0) {
        // 零 alone is zero, which the fast road reads; 负零 is no amount, and
        // behind 人民币 zero has its unit.
        if (i + 1 == n)
            return negative ? Refusal(ReadError::NegativeZero, signAt)
                            : Refusal(ReadError::MissingYuan, n + 1);
        if (!isYuan(t[i + 1]))
            return Refusal(ReadError::ExtraZero, i + 1);
        shape.zeroYuan = true;
        stage = AfterYuan;
        i += 2;
    }

    std::uint64_t yi = 0;       // the 亿 group, places 9 to 13
    std::int64_t wan = -1;      // the group before a 万, when one was read
    std::uint64_t section = 0;  // the group being read
    int pending = -1;           // a digit waiting for its unit
    std::size_t pendingAt = 0;  // its position
    std::uint64_t lastUnit = 4; // 3, 2, 1 for 仟, 佰, 拾 in this group
    bool haveYi = false;
    std::uint64_t integer = 0;
    int jiao = 0;
    int hundredths = 0;
    auto integerSeen = [&] { return haveYi || wan >= 0 || section != 0; };
    // A unit with no digit of its own: after a 零 that is 零角 or 零佰, which
    // people write for a zero place, where the rules write 零 alone.
    auto noDigit = [&t](std::size_t at) {
        return at > 0 && t[at - 1] == 0 ? ReadError::ZeroWithUnit : ReadError::MissingDigit;
    };

    for (; i < n; ++i) {
        const std::uint8_t token = t[i];
        const std::size_t pos = i + 1;
        if (stage >= AfterFen)
            return Refusal(stage == AfterFen && isWhole(token) ? ReadError::WholeAfterFen
                                                               : ReadError::TrailingText,
                           pos);
        if (isDigit(token)) {
            if (pending >= 0)
                return Refusal(ReadError::MissingUnit, pos);
            if (token != 0) {
                pending = token;
                pendingAt = pos;
            }
            continue;
        }
        if (token >= rules::kShi && token <= rules::kQian) {
            const std::uint64_t unit = token - rules::kShi + 1u;
            if (stage != Integer || unit >= lastUnit)
                return Refusal(ReadError::UnitOrder, pos);
            if (pending < 0)
                return Refusal(noDigit(i), pos);
            section += static_cast<std::uint64_t>(pending) * kPow10[unit];
            lastUnit = unit;
            pending = -1;
            continue;
        }
        const std::uint64_t digit = pending < 0 ? 0 : static_cast<std::uint64_t>(pending);
        switch (token) {
        case rules::kWan:
            if (stage != Integer || wan >= 0)
                return Refusal(ReadError::UnitOrder, pos);
            section += digit;
            if (section == 0)
                return Refusal(haveYi ? ReadError::UnitOrder : ReadError::MissingDigit, pos);
            wan = static_cast<std::int64_t>(section);
            break;
        case rules::kYi: {
            if (stage != Integer || haveYi)
                return Refusal(ReadError::UnitOrder, pos);
            if (wan >= 10)
                return Refusal(ReadError::OutOfRange, pos);
            const std::uint64_t group =
                (wan < 0 ? 0 : static_cast<std::uint64_t>(wan) * 10000) + section + digit;
            if (group == 0)
                return Refusal(ReadError::MissingDigit, pos);
            yi = group;
            haveYi = true;
            wan = -1;
            break;
        }
        case rules::kYuanFormal:
        case rules::kYuanCommon:
            if (stage != Integer)
                return Refusal(ReadError::UnitOrder, pos);
            integer = yi * 100'000'000 + (wan < 0 ? 0 : static_cast<std::uint64_t>(wan) * 10000) +
                      section + digit;
            if (integer == 0)
                return Refusal(ReadError::MissingDigit, pos);
            stage = AfterYuan;
            break;
        case rules::kJiao:
        case rules::kFen:
            if (stage == Integer && integerSeen())
                return Refusal(ReadError::MissingYuan, pending < 0 ? pos : pendingAt);
            if (stage >= (token == rules::kJiao ? AfterJiao : AfterFen))
                return Refusal(ReadError::UnitOrder, pos);
            if (pending < 0)
                return Refusal(noDigit(i), pos);
            (token == rules::kJiao ? jiao : hundredths) = pending;
            stage = token == rules::kJiao ? AfterJiao : AfterFen;
            break;
        case rules::kWhole:
        case rules::kExact:
            if (pending >= 0)
                return Refusal(ReadError::MissingUnit, pos);
            if (stage == Integer)
                return Refusal(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit,
                               pos);
            stage = AfterWhole;
            break;
        default: // 负 and 人民币 inside the text
            return Refusal(token == rules::kNegative ? ReadError::MisplacedNegative
                                                     : ReadError::Misplaced,
                           pos);
        }
        pending = -1;
        section = 0;
        lastUnit = 4;
    }
    if (pending >= 0)
        return Refusal(stage == Integer ? ReadError::MissingYuan : ReadError::MissingUnit, n + 1);
    if (stage == Integer)
        return Refusal(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit, n + 1);
    const std::uint64_t fen = integer * 100 + static_cast<std::uint64_t>(jiao * 10 + hundredths);
    if (fen == 0 && negative)
        return Refusal(ReadError::NegativeZero, signAt);
    return follow(tokens, fen, negative, shape);
}

} // namespace quenlith::reading
