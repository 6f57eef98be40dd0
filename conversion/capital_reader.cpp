#include "capital_reader.h"

#include "capital_rules.h"

#include <array>

namespace quenlith {

namespace {

using rules::Token;

constexpr bool isDigit(std::uint8_t t) {
    return t <= 9;
}
constexpr bool isPlaceUnit(std::uint8_t t) {
    return t >= rules::kShi && t <= rules::kYi;
}
constexpr bool isYuan(std::uint8_t t) {
    return t == rules::kYuanFormal || t == rules::kYuanCommon;
}
constexpr bool isWhole(std::uint8_t t) {
    return t == rules::kWhole || t == rules::kExact;
}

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

// The characters of a text as tokens. One more than the longest written
// row is kept, which is enough to see that a text is too long.
struct Tokens {
    std::array<std::uint8_t, rules::kMaxTokens + 1> at;
    std::size_t size = 0;
};

} // namespace

// Three steps. The characters become tokens; a lenient pass over them
// checks the order of the units and works out the amount and the style;
// then the writer writes that amount with every optional 零 marked, and the
// text must follow that row token for token. The first difference is the
// error, so no rule of the writer is stated twice.
CapitalReading ReadCapitals(std::string_view text) noexcept {
    CapitalReading r;
    auto fail = [&r](ReadError error, std::size_t position) {
        r = CapitalReading{};
        r.error = error;
        r.position = position;
        return r;
    };
    if (text.empty())
        return fail(ReadError::Empty, 1);

    Tokens tokens;
    while (!text.empty() && tokens.size < tokens.at.size()) {
        const rules::Decoded d = rules::DecodeOne(text);
        if (d.token == rules::kGlyphCount)
            return fail(ReadError::NotCapital, tokens.size + 1);
        tokens.at[tokens.size++] = d.token;
        text.remove_prefix(d.bytes);
    }
    const std::size_t n = tokens.size;
    const auto& t = tokens.at;

    std::size_t i = 0;
    if (n >= 3 && t[0] == rules::kRen && t[1] == rules::kMin && t[2] == rules::kBi) {
        r.style.prefix = true;
        i = 3;
    }
    if (i < n && t[i] == rules::kNegative) {
        r.negative = true;
        ++i;
    }
    if (i == n)
        return fail(ReadError::MissingDigit, n + 1);

    // Zero: 零, or 零圆整 and its other spellings.
    if (t[i] == 0) {
        std::size_t j = i + 1;
        if (j < n && !isYuan(t[j]))
            return fail(ReadError::ExtraZero, i + 1);
        if (j < n) {
            r.style.unit = t[j] == rules::kYuanFormal ? Unit::Formal : Unit::Common;
            if (++j == n || !isWhole(t[j]))
                return fail(ReadError::MissingWhole, j + 1);
            r.style.whole = t[j] == rules::kWhole ? Whole::Whole : Whole::Exact;
            if (++j < n)
                return fail(ReadError::TrailingText, j + 1);
        }
        if (r.negative)
            return fail(ReadError::Misplaced, i);
        r.negative = false;
        return r;
    }

    enum Stage { Integer, AfterYuan, AfterJiao, AfterFen, AfterWhole };
    Stage stage = Integer;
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
    bool wholeAfterJiao = false;
    auto integerSeen = [&] { return haveYi || wan >= 0 || section != 0; };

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
                return fail(ReadError::MissingDigit, pos);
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
                return fail(ReadError::MissingDigit, pos);
            (token == rules::kJiao ? jiao : hundredths) = pending;
            stage = token == rules::kJiao ? AfterJiao : AfterFen;
            break;
        case rules::kWhole:
        case rules::kExact:
            if (pending >= 0)
                return fail(ReadError::MissingUnit, pos);
            if (stage == Integer)
                return fail(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit, pos);
            wholeAfterJiao = stage == AfterJiao;
            r.style.whole = token == rules::kWhole ? Whole::Whole : Whole::Exact;
            stage = AfterWhole;
            break;
        default: // 负 and 人民币 inside the text
            return fail(ReadError::Misplaced, pos);
        }
        pending = -1;
        section = 0;
        lastUnit = 4;
    }
    if (pending >= 0)
        return fail(stage == Integer ? ReadError::MissingYuan : ReadError::MissingUnit, n + 1);
    if (stage == Integer)
        return fail(integerSeen() ? ReadError::MissingYuan : ReadError::MissingDigit, n + 1);
    if (stage == AfterYuan)
        return fail(ReadError::MissingWhole, n + 1);
    if (stage == AfterJiao)
        r.style.wholeAfterJiao = false;
    else if (wholeAfterJiao)
        r.style.wholeAfterJiao = true;
    r.fen = integer * 100 + static_cast<std::uint64_t>(jiao * 10 + hundredths);

    rules::TokenRow row;
    rules::WriteTokens(r.fen, r.negative, r.style, true, row);
    const auto optional = [](std::uint8_t token) {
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
    };
    i = 0;
    for (std::size_t j = row.begin; j < rules::TokenRow::end; ++j) {
        const std::uint8_t expected = row.tokens[j];
        if (const OptionalZeros zero = optional(expected); zero != OptionalZeros::None) {
            if (i < n && t[i] == 0) {
                r.style.zeros = r.style.zeros | zero;
                ++i;
            }
            continue;
        }
        if (i == n)
            return fail(missingAtEnd(expected), n + 1);
        if (t[i] != expected)
            return fail(mismatch(expected, t[i]), i + 1);
        ++i;
    }
    if (i < n)
        return fail(t[i] == 0 ? ReadError::ExtraZero : ReadError::TrailingText, i + 1);
    return r;
}

std::string_view ReadErrorMessage(ReadError error) noexcept {
    switch (error) {
    case ReadError::None:
        return "";
    case ReadError::Empty:
        return "空行，没有大写金额";
    case ReadError::NotCapital:
        return "不是大写数字或单位";
    case ReadError::MissingZero:
        return "缺少“零”";
    case ReadError::ExtraZero:
        return "多余的“零”";
    case ReadError::WholeAfterFen:
        return "“分”后不能有“整”";
    case ReadError::MissingWhole:
        return "“圆”后缺少“整”";
    case ReadError::UnitOrder:
        return "单位顺序错误或重复";
    case ReadError::MissingDigit:
        return "缺少数字";
    case ReadError::MissingUnit:
        return "数字后缺少单位";
    case ReadError::MissingYuan:
        return "缺少“圆”";
    case ReadError::Misplaced:
        return "“人民币”或“负”的位置不对";
    case ReadError::TrailingText:
        return "金额已结束，后面还有文字";
    case ReadError::OutOfRange:
        return "金额超出范围，须小于十万亿元";
    }
    return "";
}

} // namespace quenlith
