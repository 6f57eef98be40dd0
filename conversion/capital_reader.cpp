// The reader: a text that some style writes is read here, on one fast road
// that turns the characters into tokens, works out the amount and the style
// without a check, and lets the writer's row for them decide. Whatever it
// does not accept goes to the diagnosis (capital_diagnosis.cpp), which says
// what is wrong and where.
#include <quenlith/conversion/capital_reader.h>

#include "blanks.h"
#include "capital_rules.h"
#include "read_tokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace quenlith {

namespace {

using reading::Refusal;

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
    // for 角, kTraditionalForm for a traditional or variant form, kSimplified
    // for a character whose token has one (贰, 万...); kAfterYi, kAfterWan,
    // kAfterYuan for 亿, 万, 圆 and 元, which count only where 零 follows.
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
constexpr unsigned kTraditionalForm = 128;
constexpr unsigned kSimplified = 256;
constexpr unsigned kFlags =
    kCommon | kExactFlag | kYuanFlag | kJiaoFlag | kTraditionalForm | kSimplified;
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
        if (t < rules::kGlyphCount) {
            const bool hasForm =
                std::any_of(rules::kTraditional.begin(), rules::kTraditional.end(),
                            [t](const rules::Alias& alias) { return alias.token == t; });
            fast.seen[s] |= slot.key != rules::detail::keyOf(rules::kGlyphs[t]) ? kTraditionalForm
                            : hasForm                                           ? kSimplified
                                                                                : 0;
        }
        fast.keepNext[s] = t == 0 ? ~0u : kFlags;
    }
    fast.powers[0] = 1;
    for (std::size_t k = 1; k < 20; ++k)
        fast.powers[k] = fast.powers[k - 1] * 10;
    return fast;
}();

// One 零 the flags of the fast road cannot place: a 万 of the 亿 group
// (壹万零伍拾亿) has its 零 after it as the 万 place's may, so with both
// the guess for the 万 place may be wrong. The writer's row decides again,
// without it. Out of line: the first guess is nearly always right.
[[gnu::noinline, gnu::cold]] bool readsWithoutWanZero(CapitalReading& r,
                                                      const rules::TokenRow& read) {
    r.style.zeros = r.style.zeros & (OptionalZeros::Yi | OptionalZeros::Units);
    rules::TokenRow row{};
    rules::WriteTokens(r.fen, r.negative, r.style, false, row);
    return row.begin == read.begin && sameRow(row, read);
}

// 人民币 (or 人民幣), one word in three characters: 人民 compared whole,
// then the last one.
constexpr std::string_view kPrefixStart = "人民";
constexpr std::string_view kBi = "币";
constexpr std::string_view kBiVariant = "幣";

// The fast road, for texts that are capital amounts. One pass from the
// right turns the characters into tokens and works out the amount with no
// check at all; then the writer's row alone decides, so that it never
// accepts wrongly. It gives up on the first character that is not ours.
// It is the only road to a reading: a text it does not accept goes to the
// diagnosis, which only says why.
// Inlined into ReadCapitals: the reading it returns is copied out otherwise.
[[gnu::always_inline]] inline CapitalReading readWellFormed(std::string_view text) {
    const std::size_t n = text.size() / 3;
    if (text.size() % 3 != 0 || n > rules::kMaxTokens)
        return Refusal(ReadError::NotCapital, 0);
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
            return Refusal(ReadError::NotCapital, 0);
    }
    if (!step(t + first, rules::detail::keyOf(text.substr(3 * first, 3))))
        return Refusal(ReadError::NotCapital, 0);
    if (fen > kMaxFen)
        return Refusal(ReadError::OutOfRange, 0);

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
    // 繁体 when every character that has a traditional form is written in
    // it; a text that mixes the two sets is in no style, and reads as the
    // simplified one.
    const bool prefixTraditional = prefix && text.substr(kPrefixStart.size(), 3) == kBiVariant;
    const unsigned prefixForm = prefix ? (prefixTraditional ? kTraditionalForm : kSimplified) : 0;
    r.style.traditional =
        ((seen | prefixForm) & (kTraditionalForm | kSimplified)) == kTraditionalForm;
    // Which optional 零 the text has, guessed from the 零 that stand right
    // after 亿, 万 and 圆 (after 亿 it is the 万 place's when the 万 group is
    // zero and so not written), where the amount lets that 零 be optional:
    // 角 is not zero, or the place below 万 or 亿 is zero and the next one
    // is not. Otherwise a 零 there is a required one, and the style keeps
    // the default. The amount alone says which of the two a 零 there is, so
    // the guess holds for every text a style writes; were it wrong, the
    // writer's row would refuse a right text, never accept a wrong one.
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
    if (Has(r.style.zeros, OptionalZeros::Wan) && readsWithoutWanZero(r, read))
        return r;
    return Refusal(ReadError::NotCapital, 0);
}

// What people put around an amount that changes nothing of it: blanks at
// either end (blanks.h: the bytes 0 to 32 and the wide blanks), and a
// closing 。.
constexpr std::string_view kFullStop = "。";

// A blank inside the amount: what people type between words. The bill
// rules leave no room inside a written amount, so it is refused with its
// own reason rather than as a stray character.
bool isInnerBlank(std::string_view text) {
    return blanks::BlankAt(text).size != 0;
}

// `text` without what surrounds the amount; `lead` counts the characters
// taken from its start, so that positions still count from the text given.
std::string_view withoutSurroundings(std::string_view text, std::size_t& lead) {
    for (std::size_t bytes; (bytes = blanks::EdgeBlankAt(text)) != 0; ++lead)
        text.remove_prefix(bytes);
    for (std::size_t bytes; (bytes = blanks::EdgeBlankBefore(text)) != 0;)
        text.remove_suffix(bytes);
    if (text.ends_with(kFullStop)) {
        text.remove_suffix(kFullStop.size());
        for (std::size_t bytes; (bytes = blanks::EdgeBlankBefore(text)) != 0;)
            text.remove_suffix(bytes);
    }
    return text;
}

// Behind 人民币 zero is written 零圆整 in every style, so the zero-yuan
// style adds nothing there; the reading reports the style without it.
CapitalReading settled(CapitalReading r) {
    r.style.zeroYuan = r.style.zeroYuan && !(r.fen == 0 && r.style.prefix);
    return r;
}

} // namespace

CapitalReading ReadCapitals(std::string_view text) noexcept {
    if (text.empty())
        return Refusal(ReadError::Empty, 1);
    // Texts as written go the fast road as they are; those with something
    // around them go again without it.
    if (CapitalReading r = readWellFormed(text))
        return settled(r);
    std::size_t lead = 0;
    const std::string_view inner = withoutSurroundings(text, lead);
    if (inner.empty())
        return Refusal(ReadError::Empty, 1);
    if (inner.size() != text.size()) {
        if (CapitalReading r = readWellFormed(inner))
            return settled(r);
        text = inner;
    }
    reading::Tokens tokens;
    while (!text.empty() && tokens.size < reading::Tokens::capacity) {
        const rules::Decoded d = rules::DecodeOne(text);
        if (d.token == rules::kGlyphCount)
            return Refusal(isInnerBlank(text) ? ReadError::InnerBlank : ReadError::NotCapital,
                           lead + tokens.size + 1);
        tokens.at[tokens.size++] = d.token;
        text.remove_prefix(d.bytes);
    }
    CapitalReading refusal = reading::Diagnose(tokens);
    refusal.position += lead;
    return refusal;
}

} // namespace quenlith
