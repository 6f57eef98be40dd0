// The diagnosis: why a text the fast road did not accept is not a capital
// amount, and at which character. Texts that fail are rare and short, so
// clarity comes before speed here.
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

OptionalZeros optionalZero(std::uint8_t token) {
    switch (token) {
    case rules::kOptionalYi:
        return OptionalZeros::Yi;
    case rules::kOptionalWan:
        return OptionalZeros::Wan;
    case rules::kOptionalUnits:
        return OptionalZeros::Units;
    default:
        return OptionalZeros::None;
    }
}

// The check that makes one description serve both directions: the writer
// writes r's amount in r's style with every optional 零 marked, and the
// text must follow that row token for token, each optional 零 there or
// not (which is noted in r.style.zeros). The first difference is the error.
CapitalReading follow(const Tokens& tokens, CapitalReading r) {
    rules::TokenRow row;
    rules::WriteTokens(r.fen, r.negative, r.style, true, row);
    const std::size_t n = tokens.size;
    const auto& t = tokens.at;
    std::size_t i = 0;
    for (std::size_t j = row.begin; j < rules::TokenRow::end; ++j) {
        const std::uint8_t expected = row.tokens[j];
        if (expected >= rules::kGlyphCount) {
            const OptionalZeros zero = optionalZero(expected);
            if (i < n && t[i] == 0) {
                r.style.zeros = r.style.zeros | zero;
                ++i;
            }
            continue;
        }
        if (i == n)
            return Refusal(missingAtEnd(expected), n + 1);
        if (t[i] != expected)
            return Refusal(mismatch(expected, t[i]), i + 1);
        ++i;
    }
    if (i < n)
        return Refusal(t[i] == 0 ? ReadError::ExtraZero : ReadError::TrailingText, i + 1);
    return r;
}

} // namespace

// The slow road, for the texts that the fast one did not accept: a lenient
// pass checks the order of the units and works out the amount and the style
// as well as it can, so that the writer's row for them shows the first
// thing that is wrong and why.
CapitalReading Diagnose(const Tokens& tokens) {
    CapitalReading r;
    auto fail = [&r](ReadError error, std::size_t position) {
        r = Refusal(error, position);
        return r;
    };
    const std::size_t n = tokens.size;
    const auto& t = tokens.at;

    std::size_t i = 0;
    if (n >= 3 && t[0] == rules::kRen && t[1] == rules::kMin && t[2] == rules::kBi) {
        r.style.prefix = true;
        i = 3;
    }
    const std::size_t signAt = i + 1;
    if (i < n && t[i] == rules::kNegative) {
        r.negative = true;
        ++i;
    }
    if (i == n)
        return fail(ReadError::MissingDigit, n + 1);

    enum Stage { Integer, AfterYuan, AfterJiao, AfterFen, AfterWhole };
    Stage stage = Integer;
    // Zero: 零 alone, or 零圆 and what the zero-yuan style writes after it.
    if (t[i] == 0) {
        if (i + 1 == n) {
            if (r.negative)
                return fail(ReadError::NegativeZero, signAt);
            // 人民币零 is no written amount: behind 人民币 zero has its unit.
            if (r.style.prefix)
                return fail(ReadError::MissingYuan, n + 1);
            return r;
        }
        if (!isYuan(t[i + 1]))
            return fail(ReadError::ExtraZero, i + 1);
        r.style.zeroYuan = true;
        r.style.unit = t[i + 1] == rules::kYuanFormal ? Unit::Formal : Unit::Common;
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
            return fail(stage == AfterFen && isWhole(token) ? ReadError::WholeAfterFen
                                                            : ReadError::TrailingText,
                        pos);
        if (isDigit(token)) {
            if (pending >= 0)
                return fail(ReadError::MissingUnit, pos);
            if (token != 0) {
                pending = token;
                pendingAt = pos;
            }
            continue;
        }
        if (token >= rules::kShi && token <= rules::kQian) {
            const std::uint64_t unit = token - rules::kShi + 1u;
            if (stage != Integer || unit >= lastUnit)
                return fail(ReadError::UnitOrder, pos);
            if (pending < 0)
                return fail(noDigit(i), pos);
            section += static_cast<std::uint64_t>(pending) * kPow10[unit];
            lastUnit = unit;
            pending = -1;
            continue;
        }
        const std::uint64_t digit = pending < 0 ? 0 : static_cast<std::uint64_t>(pending);
        switch (token) {
        case rules::kWan:
            if (stage != Integer || wan >= 0)
                return fail(ReadError::UnitOrder, pos);
            section += digit;
            if (section == 0)
                return fail(haveYi ? ReadError::UnitOrder : ReadError::MissingDigit, pos);
            wan = static_cast<std::int64_t>(section);
            break;
        case rules::kYi: {
            if (stage != Integer || haveYi)
                return fail(ReadError::UnitOrder, pos);
            if (wan >= 10)
                return fail(ReadError::OutOfRange, pos);
            const std::uint64_t group =
                (wan < 0 ? 0 : static_cast<std::uint64_t>(wan) * 10000) + section + digit;
            if (group == 0)
                return fail(ReadError::MissingDigit, pos);
            yi = group;
            haveYi = true;
            wan = -1;
            break;
        }
        case rules::kYuanFormal:
        case rules::kYuanCommon:
            if (stage != Integer)
                return fail(ReadError::UnitOrder, pos);
            integer = yi * 100'000'000 + (wan < 0 ? 0 : static_cast<std::uint64_t>(wan) * 10000) +
                      section + digit;
            if (integer == 0)
                return fail(ReadError::MissingDigit, pos);
            r.style.unit = token == rules::kYuanFormal ? Unit::Formal : Unit::Common;
            stage = AfterYuan;
            break;
        case rules::kJiao:
        case rules::kFen:
            if (stage == Integer && integerSeen())
                return fail(ReadError::MissingYuan, pending < 0 ? pos : pendingAt);
            if (stage >= (token == rules::kJiao ? AfterJiao : AfterFen))
                return fail(ReadError::UnitOrder, pos);
            if (pending < 0)
                return fail(noDigit(i), pos);
            (token == rules::kJiao ? jiao : hundredths) = pending;
            stage = token == rules::kJiao ? AfterJiao : AfterFen;
            break;
        case rules::kWhole:
        case rules::kExact:
            if (pending >= 0)
                return fail(ReadError::MissingUnit, pos);
            if (stage == Integer)
                return fail(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit, pos);
            r.style.whole = token == rules::kWhole ? Whole::Whole : Whole::Exact;
            stage = AfterWhole;
            break;
        default: // 负 and 人民币 inside the text
            return fail(token == rules::kNegative ? ReadError::MisplacedNegative
                                                  : ReadError::Misplaced,
                        pos);
        }
        pending = -1;
        section = 0;
        lastUnit = 4;
    }
    if (pending >= 0)
        return fail(stage == Integer ? ReadError::MissingYuan : ReadError::MissingUnit, n + 1);
    if (stage == Integer)
        return fail(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit, n + 1);
    if (stage == AfterJiao)
        r.style.wholeAfterJiao = false;
    r.fen = integer * 100 + static_cast<std::uint64_t>(jiao * 10 + hundredths);
    if (r.fen == 0 && r.negative)
        return fail(ReadError::NegativeZero, signAt);

    return follow(tokens, r);
}

} // namespace quenlith::reading
