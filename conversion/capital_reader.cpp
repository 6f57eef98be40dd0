#include <quenlith/conversion/capital_reader.h>

#include "capital_rules.h"

#include <quenlith/messages.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>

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
// `power`. Kept with each character's key and as masks, so that no step
// branches. Nothing is checked here: on a text that is not a capital amount
// the powers may run wild (they stay inside `powers`), and the check that
// follows refuses it. One array a field, in one object: a character's slot
// then reaches every field from one address, with the slot scaled in the
// load itself, and each load folds into the arithmetic that uses it.
constexpr std::size_t kSlotCount = rules::detail::kSlots.size();
struct FastTable {
    std::array<std::uint64_t, kSlotCount> digit;
    std::array<std::uint64_t, kSlotCount> keepBase; // base = (base & keepBase) + addBase
    std::array<std::uint64_t, kSlotCount> addBase;
    std::array<std::uint64_t, kSlotCount> addPower; // power = base + addPower
    std::array<std::uint32_t, kSlotCount> key;
    std::array<std::uint32_t, kSlotCount> token;
    // kCommon for 元, kExactFlag for 正, kYuanFlag for 圆 and 元, kJiaoFlag
    // for 角; kAfterYi, kAfterWan, kAfterYuan for 亿, 万, 圆 and 元, which
    // count only where 零 follows.
    std::array<std::uint32_t, kSlotCount> seen;
    // What of the next character's `seen` counts: all after 零, otherwise
    // only the flags.
    std::array<std::uint32_t, kSlotCount> keepNext;
    // 10^k, and 0 past 10^19. A text's power never leaves the table: base
    // is at most 10 for 亿 plus 4 for each 万 after it, and power at most 3
    // more.
    std::array<std::uint64_t, 256> powers;
};
static_assert(256 > 10 + 4 * rules::kMaxTokens + 3);
constexpr unsigned kCommon = 1;
constexpr unsigned kExactFlag = 2;
constexpr unsigned kYuanFlag = 32;
constexpr unsigned kJiaoFlag = 64;
constexpr unsigned kFlags = kCommon | kExactFlag | kYuanFlag | kJiaoFlag;
constexpr unsigned kAfterYi = 4;
constexpr unsigned kAfterWan = 8;
constexpr unsigned kAfterYuan = 16;

constexpr FastTable kFast = [] {
    FastTable fast{};
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        const auto& slot = rules::detail::kSlots[s];
        const std::uint8_t t = slot.token;
        fast.key[s] = slot.key;
        fast.token[s] = t;
        fast.keepBase[s] = ~std::uint64_t{0};
        auto setBase = [&fast, s](std::uint64_t base) {
            fast.keepBase[s] = 0;
            fast.addBase[s] = base;
        };
        if (t <= 9) {
            fast.digit[s] = t;
        } else if (t >= rules::kShi && t <= rules::kQian) {
            fast.addPower[s] = t - rules::kShi + 1u;
        } else if (t == rules::kWan) {
            fast.addBase[s] = 4;
        } else if (t == rules::kYi) {
            setBase(10);
        } else if (t == rules::kYuanFormal || t == rules::kYuanCommon) {
            setBase(2);
        } else if (t == rules::kJiao) {
            setBase(1);
        } else if (t == rules::kFen) {
            setBase(0);
        }
        const bool yuan = t == rules::kYuanFormal || t == rules::kYuanCommon;
        fast.seen[s] = (t == rules::kYuanCommon ? kCommon
                        : t == rules::kExact    ? kExactFlag
                                                : 0) |
                       (yuan                ? kYuanFlag | kAfterYuan
                        : t == rules::kJiao ? kJiaoFlag
                        : t == rules::kYi   ? kAfterYi
                        : t == rules::kWan  ? kAfterWan
                                            : 0);
        fast.keepNext[s] = t == 0 ? ~0u : kFlags;
    }
    fast.powers[0] = 1;
    for (std::size_t k = 1; k < 20; ++k)
        fast.powers[k] = fast.powers[k - 1] * 10;
    return fast;
}();

// 人民币 (or 人民幣), one word in three characters: 人民 compared whole,
// then the last one.
constexpr std::string_view kPrefixStart = "人民";
constexpr std::string_view kBi = "币";
constexpr std::string_view kBiVariant = "幣";

// The fast road, for texts that are capital amounts. One pass from the
// right turns the characters into tokens and works out the amount with no
// check at all; then the writer's row alone decides. It gives up on the
// first character that is not ours, and a text it does not accept goes to
// the slow road.
// Inlined into ReadCapitals: the reading it returns is copied out otherwise.
[[gnu::always_inline]] inline CapitalReading readWellFormed(std::string_view text) {
    const std::size_t n = text.size() / 3;
    if (text.size() % 3 != 0 || n > rules::kMaxTokens)
        return failure(ReadError::NotCapital, 0);
    // The tokens stand where the writer's row for the same text would.
    rules::TokenRow read{};
    read.begin = rules::TokenRow::end - n;
    std::uint8_t* const t = read.tokens.data() + read.begin;
    const bool prefix = n > 3 && text.substr(0, kPrefixStart.size()) == kPrefixStart &&
                        (text.substr(kPrefixStart.size(), 3) == kBi ||
                         text.substr(kPrefixStart.size(), 3) == kBiVariant);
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
    const FastTable& f = kFast;
    auto step = [&](std::uint8_t* token, std::uint32_t key) {
        const std::size_t s = rules::detail::slotOf(key, rules::detail::kMultiplier);
        *token = static_cast<std::uint8_t>(f.token[s]);
        fen += f.digit[s] * f.powers[power];
        base = (base & f.keepBase[s]) + f.addBase[s];
        power = base + f.addPower[s];
        seen |= f.seen[s] & keep;
        keep = f.keepNext[s];
        return f.key[s] == key;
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
    r.style.zeroYuan = ((seen & kYuanFlag) != 0) & (fen < 100);
    // Which optional 零 the text has, guessed from the 零 that stand right
    // after 亿, 万 and 圆 (after 亿 it is the 万 place's when the 万 group is
    // zero and so not written), where the amount lets that 零 be optional:
    // 角 is not zero, or the place below 万 or 亿 is zero and the next one
    // is not. Otherwise a 零 there is a required one, and the style keeps
    // the default. A wrong guess only sends the text the slow way: the
    // writer's row decides.
    constexpr auto bit = [](OptionalZeros zero) { return static_cast<unsigned>(zero); };
    const unsigned yuanZero = (seen & kAfterYuan) != 0;
    const unsigned wanZero = (seen & kAfterWan) != 0;
    const unsigned yiZero = (seen & kAfterYi) != 0;
    const unsigned jiaoWritten = (seen & kJiaoFlag) != 0;
    // The integer digits from place 5 fit in 32 bits, whose arithmetic is
    // shorter; place 4 is taken from what lies below them.
    const auto places5Up = static_cast<std::uint32_t>(fen / 1'000'000);
    const std::uint64_t below5 = fen - std::uint64_t{places5Up} * 1'000'000;
    const unsigned wanGroupZero = places5Up % 10'000 == 0;
    // places 5 and 4: 0 then not 0
    const unsigned wanRunEnds = (places5Up % 10 == 0) & (below5 >= 100'000);
    const unsigned yiRunEnds = places5Up / 1'000 % 100 - 1 < 9; // places 9 and 8
    r.style.zeros = static_cast<OptionalZeros>(
        (yuanZero & jiaoWritten) * bit(OptionalZeros::Units) |
        ((wanZero | (yiZero & wanGroupZero)) & wanRunEnds) * bit(OptionalZeros::Wan) |
        (yiZero & (wanGroupZero ^ 1) & yiRunEnds) * bit(OptionalZeros::Yi));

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

// What people put around an amount that changes nothing of it: blanks (the
// bytes 0 to 32 as Trim takes them, the no-break blank and the ideographic
// blank U+3000) at either end, and a closing 。.
constexpr std::string_view kIdeographicBlank = "\u3000";
constexpr std::string_view kNoBreakBlank = "\u00a0";
constexpr std::string_view kFullStop = "。";

// The bytes of the blank that starts `text`; 0 when it starts otherwise.
std::size_t blankAtStart(std::string_view text) {
    if (text.empty())
        return 0;
    if (static_cast<unsigned char>(text.front()) <= 32)
        return 1;
    return text.starts_with(kIdeographicBlank) ? kIdeographicBlank.size()
           : text.starts_with(kNoBreakBlank)   ? kNoBreakBlank.size()
                                               : 0;
}

std::size_t blankAtEnd(std::string_view text) {
    if (text.empty())
        return 0;
    if (static_cast<unsigned char>(text.back()) <= 32)
        return 1;
    return text.ends_with(kIdeographicBlank) ? kIdeographicBlank.size()
           : text.ends_with(kNoBreakBlank)   ? kNoBreakBlank.size()
                                             : 0;
}

// A blank inside the amount: what people type between words. The bill
// rules leave no room inside a written amount, so it is refused with its
// own reason rather than as a stray character.
bool isInnerBlank(std::string_view text) {
    const auto b = static_cast<unsigned char>(text.front());
    return b == ' ' || (b >= '\t' && b <= '\r') || text.starts_with(kIdeographicBlank) ||
           text.starts_with(kNoBreakBlank);
}

// `text` without what surrounds the amount; `lead` counts the characters
// taken from its start, so that positions still count from the text given.
std::string_view withoutSurroundings(std::string_view text, std::size_t& lead) {
    for (std::size_t bytes; (bytes = blankAtStart(text)) != 0; ++lead)
        text.remove_prefix(bytes);
    for (std::size_t bytes; (bytes = blankAtEnd(text)) != 0;)
        text.remove_suffix(bytes);
    if (text.ends_with(kFullStop)) {
        text.remove_suffix(kFullStop.size());
        for (std::size_t bytes; (bytes = blankAtEnd(text)) != 0;)
            text.remove_suffix(bytes);
    }
    return text;
}

} // namespace

namespace {

// Behind 人民币 zero is written 零圆整 in every style, so the zero-yuan
// style adds nothing there; the reading reports the style without it.
CapitalReading settled(CapitalReading r) {
    r.style.zeroYuan = r.style.zeroYuan && !(r.fen == 0 && r.style.prefix);
    return r;
}

} // namespace

CapitalReading ReadCapitals(std::string_view text) noexcept {
    if (text.empty())
        return failure(ReadError::Empty, 1);
    // Texts as written go the fast road as they are; those with something
    // around them go again without it.
    if (CapitalReading r = readWellFormed(text))
        return settled(r);
    std::size_t lead = 0;
    const std::string_view inner = withoutSurroundings(text, lead);
    if (inner.empty())
        return failure(ReadError::Empty, 1);
    if (inner.size() != text.size()) {
        if (CapitalReading r = readWellFormed(inner))
            return settled(r);
        text = inner;
    }
    Tokens tokens;
    while (!text.empty() && tokens.size < Tokens::capacity) {
        const rules::Decoded d = rules::DecodeOne(text);
        if (d.token == rules::kGlyphCount)
            return failure(isInnerBlank(text) ? ReadError::InnerBlank : ReadError::NotCapital,
                           lead + tokens.size + 1);
        tokens.at[tokens.size++] = d.token;
        text.remove_prefix(d.bytes);
    }
    CapitalReading r = diagnose(tokens);
    if (!r)
        r.position += lead;
    return r ? settled(r) : r;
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
        return "缺少“圆”或“元”";
    case ReadError::Misplaced:
        return "“人民币”只能写在最前面";
    case ReadError::TrailingText:
        return "金额已结束，后面还有文字";
    case ReadError::OutOfRange:
        return "金额超出范围，须小于十万亿元";
    case ReadError::NegativeZero:
        return "金额为零，不能写“负”";
    case ReadError::MisplacedNegative:
        return "“负”只能写在最前面或“人民币”之后";
    case ReadError::InnerBlank:
        return "大写金额中间不能留空白";
    case ReadError::ZeroWithUnit:
        return "“零”后不能写单位";
    }
    return "";
}

namespace {

// The character at `position` (from 1, counted as ReadCapitals counts);
// empty past the end.
std::string_view characterAt(std::string_view text, std::size_t position) {
    for (std::size_t k = 1; !text.empty(); ++k) {
        const std::size_t bytes = rules::DecodeOne(text).bytes;
        if (k == position)
            return text.substr(0, bytes);
        text.remove_prefix(bytes);
    }
    return {};
}

// The first character of `text` that reads as a token `wanted` accepts, as
// the text spells it (圆, 圓 or 元); `otherwise` when there is none.
template <typename Wanted>
std::string_view spelling(std::string_view text, Wanted wanted, std::string_view otherwise) {
    while (!text.empty()) {
        const rules::Decoded d = rules::DecodeOne(text);
        if (d.token != rules::kGlyphCount && wanted(d.token))
            return text.substr(0, d.bytes);
        text.remove_prefix(d.bytes);
    }
    return otherwise;
}

// The token of `character`, kGlyphCount when it is none of ours.
std::uint8_t tokenOf(std::string_view character) {
    return character.empty() ? std::uint8_t{rules::kGlyphCount} : rules::DecodeOne(character).token;
}

constexpr bool isUnit(std::uint8_t t) {
    return t >= rules::kShi && t <= rules::kFen;
}

// Whether a character not ours may be shown inside quotes: printable ASCII,
// CJK punctuation and ideographs, full-width forms. Never a control, a
// direction mark or a broken sequence.
bool quotable(std::string_view character) {
    if (character.size() == 1)
        return character[0] > ' ' && character[0] < 0x7f;
    if (character.size() != 3)
        return false;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(character[k]); };
    if ((b(0) & 0xf0) != 0xe0 || (b(1) & 0xc0) != 0x80 || (b(2) & 0xc0) != 0x80)
        return false;
    const unsigned cp = (b(0) & 0x0fu) << 12 | (b(1) & 0x3fu) << 6 | (b(2) & 0x3fu);
    return (cp > 0x3000 && cp < 0xa000) || (cp >= 0xf900 && cp < 0xfb00) ||
           (cp > 0xff00 && cp < 0xff5f);
}

// A reason names at most one character of the text (or 人民币), so it is
// composed in place, with no allocation: the C interface hands it out too.
class Composed {
public:
    Composed() = default;
    explicit Composed(std::string_view text) { put(text); }
    Composed& put(std::string_view text) {
        const std::size_t n = std::min(text.size(), m_bytes.size() - m_size);
        std::copy_n(text.data(), n, m_bytes.data() + m_size);
        m_size += n;
        return *this;
    }
    std::string_view view() const { return {m_bytes.data(), m_size}; }

private:
    std::array<char, kMaxReadMessageBytes> m_bytes{};
    std::size_t m_size = 0;
};

Composed quoted(std::string_view before, std::string_view character, std::string_view after) {
    Composed message;
    message.put(before).put("“").put(character).put("”").put(after);
    return message;
}

} // namespace

namespace {

Composed composedMessage(const CapitalReading& reading, std::string_view text) noexcept {
    const std::string_view here = characterAt(text, reading.position);
    const std::uint8_t token = tokenOf(here);
    auto bi = [text] {
        return spelling(
            text, [](std::uint8_t t) { return t == rules::kBi; }, "币");
    };
    switch (reading.error) {
    case ReadError::NotCapital:
        if (quotable(here))
            return quoted("", here, "不是大写数字或单位");
        break;
    case ReadError::WholeAfterFen:
        if (isWhole(token))
            return quoted("“分”后不能有", here, "");
        break;
    case ReadError::MissingWhole:
        return quoted("", spelling(text, isYuan, "圆"), "后缺少“整”");
    case ReadError::UnitOrder:
        if (isUnit(token))
            return quoted("单位", here, "顺序错误或重复");
        break;
    case ReadError::MissingDigit:
        if (isUnit(token))
            return quoted("", here, "前缺少数字");
        break;
    case ReadError::MissingUnit: {
        const std::string_view digit = characterAt(text, reading.position - 1);
        if (isDigit(tokenOf(digit)))
            return quoted("", digit, "后缺少单位");
        break;
    }
    case ReadError::Misplaced:
        return Composed("“人民").put(bi()).put("”只能写在最前面");
    case ReadError::NegativeZero:
        return quoted("金额为零，不能写",
                      spelling(
                          text, [](std::uint8_t t) { return t == rules::kNegative; }, "负"),
                      "");
    case ReadError::MisplacedNegative:
        if (token == rules::kNegative)
            return quoted("", here, "只能写在最前面或“人民").put(bi()).put("”之后");
        break;
    case ReadError::ZeroWithUnit:
        if (isUnit(token))
            return quoted("“零”后不能写", here, "");
        break;
    default:
        break;
    }
    return Composed(ReadErrorMessage(reading.error));
}

} // namespace

std::size_t ReadErrorMessageTo(const CapitalReading& reading, std::string_view text,
                               std::span<char> out) noexcept {
    const Composed composed = composedMessage(reading, text);
    const std::string_view message = composed.view();
    std::copy_n(message.data(), std::min(message.size(), out.size()), out.data());
    return message.size();
}

std::string ReadErrorMessage(const CapitalReading& reading, std::string_view text) {
    return std::string(composedMessage(reading, text).view());
}

std::size_t ReadErrorReportTo(const CapitalReading& reading, std::string_view text,
                              std::span<char> out) noexcept {
    std::array<char, kMaxReadMessageBytes> reason;
    const std::size_t size = std::min(ReadErrorMessageTo(reading, text, reason), reason.size());
    return texts::RefusalTo(reading.error == ReadError::Empty ? 0 : reading.position,
                            {reason.data(), size}, out.data(), out.size());
}

std::string ReadErrorReport(const CapitalReading& reading, std::string_view text) {
    std::array<char, kMaxReadReportBytes> out;
    return {out.data(), ReadErrorReportTo(reading, text, out)};
}

} // namespace quenlith
