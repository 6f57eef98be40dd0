#include <quenlith/conversion/capital_reader.h>

#include "capital_rules.h"

#include <array>
#include <bit>
#include <cstring>

namespace quenlith {

namespace {

using rules::Token;

constexpr bool isDigit(std::uint8_t t) {
    return t <= 9;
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
    static constexpr std::size_t capacity = rules::kMaxTokens + 1;
    std::array<std::uint8_t, capacity> at;

    std::size_t size = 0;
};

// kRowMask[TokenRow::end - begin + i] is 0xff exactly when token i of a row
// is at or after `begin`: the mask of a row's words.
constexpr auto kRowMask = [] {
    std::array<std::uint8_t, 2 * rules::TokenRow::end> mask{};
    for (std::size_t i = rules::TokenRow::end; i < mask.size(); ++i)
        mask[i] = 0xff;
    return mask;
}();

// Whether two rows that begin at the same place hold the same tokens: every
// word compared, what lies before the rows masked off, so that no branch
// depends on their length.
bool sameRow(const rules::TokenRow& a, const rules::TokenRow& b) {
    const std::uint8_t* const mask = kRowMask.data() + rules::TokenRow::end - a.begin;
    std::uint64_t diff = 0;
    for (std::size_t i = 0; i < rules::TokenRow::end; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::uint64_t m = 0;
        std::memcpy(&x, a.tokens.data() + i, 8);
        std::memcpy(&y, b.tokens.data() + i, 8);
        std::memcpy(&m, mask + i, 8);
        diff |= (x ^ y) & m;
    }
    return diff == 0;
}

CapitalReading failure(ReadError error, std::size_t position) {
    CapitalReading r;
    r.error = error;
    r.position = position;
    return r;
}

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
            return failure(missingAtEnd(expected), n + 1);
        if (t[i] != expected)
            return failure(mismatch(expected, t[i]), i + 1);
        ++i;
    }
    if (i < n)
        return failure(t[i] == 0 ? ReadError::ExtraZero : ReadError::TrailingText, i + 1);
    return r;
}

// What each character does to the amount when read from the right. Two
// powers of ten, counted in fen, carry the state: `base`, the power of the
// group (分 0, 角 1, 圆 2, 亿 10, and 万 adds 4: 6 after 圆, 14 for the 万
// that stands before 亿), and `power`, at which the next digit to the left
// counts (base, or base + 1, 2, 3 after 拾佰仟). A digit adds itself at
// `power`. Kept beside each character's key so that one look-up gives both,
// and as masks so that no step branches. Nothing is checked here: on a text
// that is not a capital amount the powers may run wild (they stay inside
// kPowers), and the check that follows refuses it. The fields are words, so
// that a step's loads fold into its arithmetic, and a slot is a cache line.
struct alignas(64) FastSlot {
    std::uint32_t key = rules::detail::kNoKey;
    std::uint32_t token = rules::kGlyphCount;
    std::uint64_t digit = 0;
    std::uint64_t keepBase = ~std::uint64_t{0}; // base = (base & keepBase) + addBase
    std::uint64_t addBase = 0;
    std::uint64_t addPower = 0; // power = base + addPower
    // kCommon for 元, kExactFlag for 正; kAfterYi, kAfterWan, kAfterYuan for
    // 亿, 万, 圆 and 元, which count only where 零 follows.
    std::uint32_t seen = 0;
    // What of the next character's `seen` counts: all after 零, otherwise
    // only the flags.
    std::uint32_t keepNext = 0;
};
constexpr unsigned kCommon = 1;
constexpr unsigned kExactFlag = 2;
constexpr unsigned kFlags = kCommon | kExactFlag;
constexpr unsigned kAfterYi = 4;
constexpr unsigned kAfterWan = 8;
constexpr unsigned kAfterYuan = 16;

constexpr auto kFastSlots = [] {
    std::array<FastSlot, rules::detail::kSlots.size()> fast{};
    for (std::size_t s = 0; s < fast.size(); ++s) {
        const auto& slot = rules::detail::kSlots[s];
        FastSlot f;
        f.key = slot.key;
        f.token = slot.token;
        const std::uint8_t t = slot.token;
        auto setBase = [&f](std::uint64_t base) {
            f.keepBase = 0;
            f.addBase = base;
        };
        if (t <= 9) {
            f.digit = t;
        } else if (t >= rules::kShi && t <= rules::kQian) {
            f.addPower = t - rules::kShi + 1u;
        } else if (t == rules::kWan) {
            f.addBase = 4;
        } else if (t == rules::kYi) {
            setBase(10);
        } else if (t == rules::kYuanFormal || t == rules::kYuanCommon) {
            setBase(2);
        } else if (t == rules::kJiao) {
            setBase(1);
        } else if (t == rules::kFen) {
            setBase(0);
        }
        f.seen = (t == rules::kYuanCommon ? kCommon
                  : t == rules::kExact    ? kExactFlag
                                          : 0) |
                 (t == rules::kYi                                      ? kAfterYi
                  : t == rules::kWan                                   ? kAfterWan
                  : t == rules::kYuanFormal || t == rules::kYuanCommon ? kAfterYuan
                                                                       : 0);
        f.keepNext = t == 0 ? ~0u : kFlags;
        fast[s] = f;
    }
    return fast;
}();

// 10^k, and 0 past 10^19. A text's power never leaves the table: base is
// at most 10 for 亿 plus 4 for each 万 after it, and power at most 3 more.
constexpr auto kPowers = [] {
    std::array<std::uint64_t, 256> pow{};
    pow[0] = 1;
    for (std::size_t k = 1; k < 20; ++k)
        pow[k] = pow[k - 1] * 10;
    return pow;
}();
static_assert(kPowers.size() > 10 + 4 * rules::kMaxTokens + 3);

// 人民币, one word in three characters, compared whole.
constexpr std::string_view kPrefixText = "人民币";

// The fast road, for texts that are capital amounts. One pass from the
// right turns the characters into tokens and works out the amount with no
// check at all; then the writer's row alone decides. It gives up on the
// first character that is not ours, and a text it does not accept goes to
// the slow road.
CapitalReading readWellFormed(std::string_view text) {
    const std::size_t n = text.size() / 3;
    if (text.size() % 3 != 0 || n > rules::kMaxTokens)
        return failure(ReadError::NotCapital, 0);
    // The tokens stand where the writer's row for the same text would.
    rules::TokenRow read{};
    read.begin = rules::TokenRow::end - n;
    std::uint8_t* const t = read.tokens.data() + read.begin;
    const bool prefix = n > 3 && text.substr(0, kPrefixText.size()) == kPrefixText;
    if (n >= 3) {
        // Overwritten by the characters when they are not 人民币.
        t[0] = rules::kRen;
        t[1] = rules::kMin;
        t[2] = rules::kBi;
    }
    const std::size_t first = prefix ? 3 : 0; // the first character to look up

    std::uint64_t fen = 0;
    std::uint64_t base = 0;
    std::uint64_t power = 0;
    unsigned seen = 0;
    unsigned keep = kFlags;
    const FastSlot* const slots = kFastSlots.data();
    const std::uint64_t* const powers = kPowers.data();
    auto step = [&](std::uint8_t* token, std::uint32_t key) {
        const FastSlot& f = slots[rules::detail::slotOf(key, rules::detail::kMultiplier)];
        *token = static_cast<std::uint8_t>(f.token);
        fen += f.digit * powers[power];
        base = (base & f.keepBase) + f.addBase;
        power = base + f.addPower;
        seen |= f.seen & keep;
        keep = f.keepNext;
        return f.key == key;
    };
    // Each character but the first is taken with the byte before it in one
    // four-byte load, where bytes are little-endian.
    const char* c = text.data() + 3 * n;
    std::uint8_t* token = t + n;
    for (const char* const stop = text.data() + 3 * (first + 1); c != stop;) {
        c -= 3;
        --token;
        std::uint32_t key = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&key, c - 1, 4);
            key >>= 8;
        } else {
            key = rules::detail::keyOf({c, 3});
        }
        if (!step(token, key))
            return failure(ReadError::NotCapital, 0);
    }
    if (!step(t + first, rules::detail::keyOf(text.substr(3 * first, 3))))
        return failure(ReadError::NotCapital, 0);
    if (fen > kMaxFen)
        return failure(ReadError::OutOfRange, 0);

    // The style, worked out without a branch on what varies from text to
    // text: 负 stands first, or after 人民币.
    CapitalReading r;
    r.style.prefix = prefix;
    r.negative = (t[first] == rules::kNegative) & (fen != 0);
    r.fen = fen;
    r.style.unit = (seen & kCommon) != 0 ? Unit::Common : Unit::Formal;
    r.style.whole = (seen & kExactFlag) != 0 ? Whole::Exact : Whole::Whole;
    r.style.wholeAfterJiao = t[n - 1] != rules::kJiao;
    // Which optional 零 the text has, guessed from the 零 that stand right
    // after 亿, 万 and 圆 (after 亿 it is the 万 place's when the 万 group is
    // zero and so not written). A wrong guess only sends the text the slow
    // way: the writer's row decides.
    constexpr auto bit = [](OptionalZeros zero) { return static_cast<unsigned>(zero); };
    const unsigned yuanZero = (seen & kAfterYuan) != 0;
    const unsigned wanZero = (seen & kAfterWan) != 0;
    const unsigned yiZero = (seen & kAfterYi) != 0;
    const unsigned wanGroupZero = fen / 1'000'000 % 10'000 == 0;
    r.style.zeros =
        static_cast<OptionalZeros>(yuanZero * bit(OptionalZeros::Units) |
                                   (wanZero | (yiZero & wanGroupZero)) * bit(OptionalZeros::Wan) |
                                   (yiZero & (wanGroupZero ^ 1)) * bit(OptionalZeros::Yi));

    rules::TokenRow row{};
    rules::WriteTokens(r.fen, r.negative, r.style, false, row);
    if (row.begin == read.begin && sameRow(row, read))
        return r;
    return failure(ReadError::NotCapital, 0);
}

// The slow road, for the texts that the fast one did not accept: a lenient
// pass checks the order of the units and works out the amount and the style
// as well as it can, so that the writer's row for them shows the first
// thing that is wrong and why.
CapitalReading diagnose(const Tokens& tokens) {
    CapitalReading r;
    auto fail = [&r](ReadError error, std::size_t position) {
        r = failure(error, position);
        return r;
    };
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

    return follow(tokens, r);
}

} // namespace

CapitalReading ReadCapitals(std::string_view text) noexcept {
    if (text.empty())
        return failure(ReadError::Empty, 1);
    if (CapitalReading r = readWellFormed(text))
        return r;
    Tokens tokens;
    while (!text.empty() && tokens.size < Tokens::capacity) {
        const rules::Decoded d = rules::DecodeOne(text);
        if (d.token == rules::kGlyphCount)
            return failure(ReadError::NotCapital, tokens.size + 1);
        tokens.at[tokens.size++] = d.token;
        text.remove_prefix(d.bytes);
    }
    return diagnose(tokens);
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
