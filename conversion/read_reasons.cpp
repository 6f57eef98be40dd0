// The reasons: a refused text's ReadError put in words, quoting the text's
// own character where the reason names one, and the line the programs show.
#include <quenlith/conversion/capital_reader.h>

#include "capital_rules.h"
#include "read_tokens.h"

#include <quenlith/messages.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace quenlith {

namespace {

using reading::isDigit;
using reading::isUnit;
using reading::isWhole;
using reading::isYuan;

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
    constexpr Composed& put(std::string_view text) {
        const std::size_t n = std::min(text.size(), m_bytes.size() - m_size);
        std::copy_n(text.data(), n, m_bytes.data() + m_size);
        m_size += n;
        return *this;
    }
    constexpr Composed& quote(std::string_view text) {
        return put(texts::kReadQuote).put(text).put(texts::kReadQuoteEnd);
    }
    constexpr std::string_view view() const { return {m_bytes.data(), m_size}; }

private:
    std::array<char, kMaxReadMessageBytes> m_bytes{};
    std::size_t m_size = 0;
};

constexpr std::string_view glyph(rules::Token token) {
    return rules::kGlyphs[token];
}

// The characters a reason names, as the text spells them (圓, 負, 幣), or
// as the window writes them.
struct Named {
    // The character at fault when the reason is about it; empty when the
    // reason says no character.
    std::string_view atFault;
    std::string_view yuan = glyph(rules::kYuanFormal);
    std::string_view negative = glyph(rules::kNegative);
    std::string_view bi = glyph(rules::kBi);
};

// Every reason in words, the same words with the text's characters and
// with the window's.
constexpr Composed reason(ReadError error, const Named& named) {
    namespace t = texts;
    const std::string_view at = named.atFault;
    Composed m;
    // 人民币, quoted, as the text spells 币.
    auto prefix = [&m, &named]() -> Composed& {
        return m.put(t::kReadQuote)
            .put(glyph(rules::kRen))
            .put(glyph(rules::kMin))
            .put(named.bi)
            .put(t::kReadQuoteEnd);
    };
    switch (error) {
    case ReadError::None:
        break;
    case ReadError::Empty:
        m.put(t::kReadEmpty);
        break;
    case ReadError::NotCapital:
        if (!at.empty())
            m.quote(at);
        m.put(t::kReadNotCapital);
        break;
    case ReadError::MissingZero:
        m.put(t::kReadMissingZero);
        break;
    case ReadError::ExtraZero:
        m.put(t::kReadExtraZero);
        break;
    case ReadError::WholeAfterFen:
        m.put(t::kReadWholeAfterFen).quote(at.empty() ? glyph(rules::kWhole) : at);
        break;
    case ReadError::MissingWhole:
        m.quote(named.yuan).put(t::kReadMissingWhole);
        break;
    case ReadError::UnitOrder:
        m.put(t::kReadUnit);
        if (!at.empty())
            m.quote(at);
        m.put(t::kReadUnitOrder);
        break;
    case ReadError::MissingDigit:
        if (!at.empty())
            m.quote(at).put(t::kReadBefore);
        m.put(t::kReadMissingDigit);
        break;
    case ReadError::MissingUnit:
        if (at.empty())
            m.put(t::kReadDigit);
        else
            m.quote(at);
        m.put(t::kReadMissingUnit);
        break;
    case ReadError::MissingYuan:
        m.put(t::kReadMissingYuan);
        break;
    case ReadError::Misplaced:
        prefix().put(t::kReadMisplacedPrefix);
        break;
    case ReadError::TrailingText:
        m.put(t::kReadTrailingText);
        break;
    case ReadError::OutOfRange:
        m.put(t::kReadOutOfRange);
        break;
    case ReadError::NegativeZero:
        m.put(t::kReadNegativeZero).quote(named.negative);
        break;
    case ReadError::MisplacedNegative:
        m.quote(at.empty() ? named.negative : at).put(t::kReadMisplacedNegative);
        prefix().put(t::kReadMisplacedNegativeEnd);
        break;
    case ReadError::InnerBlank:
        m.put(t::kReadInnerBlank);
        break;
    case ReadError::ZeroWithUnit:
        m.put(t::kReadZeroWithUnit);
        if (at.empty())
            m.put(t::kReadUnit);
        else
            m.quote(at);
        break;
    }
    return m;
}

constexpr std::size_t kReasons = static_cast<std::size_t>(ReadError::ZeroWithUnit) + 1;

// The reasons with the window's characters, made once.
constexpr auto kPlain = [] {
    std::array<Composed, kReasons> plain;
    for (std::size_t e = 0; e < kReasons; ++e)
        plain[e] = reason(static_cast<ReadError>(e), Named{});
    return plain;
}();
// A reason is cut where its room ends, so each leaves room for the
// character it may quote: its quotes and at most three bytes (the text's
// 圓, 負 and 幣 take as many as the window's 圆, 负 and 币).
constexpr std::size_t kQuotedBytes =
    std::string_view(texts::kReadQuote).size() + 3 + std::string_view(texts::kReadQuoteEnd).size();
static_assert(std::all_of(kPlain.begin(), kPlain.end(), [](const Composed& plain) {
    return plain.view().size() + kQuotedBytes <= kMaxReadMessageBytes;
}));

// The reason with the characters of `text`: the one at fault where it is
// what the reason is about (and can be shown), and the text's spelling of
// the 圆, 负 or 币 a reason names.
Composed composedMessage(const CapitalReading& reading, std::string_view text) noexcept {
    const std::string_view here = characterAt(text, reading.position);
    const std::uint8_t token = tokenOf(here);
    auto is = [](rules::Token wanted) { return [wanted](std::uint8_t t) { return t == wanted; }; };
    Named named;
    switch (reading.error) {
    case ReadError::NotCapital:
        if (quotable(here))
            named.atFault = here;
        break;
    case ReadError::WholeAfterFen:
        if (isWhole(token))
            named.atFault = here;
        break;
    case ReadError::UnitOrder:
    case ReadError::MissingDigit:
    case ReadError::ZeroWithUnit:
        if (isUnit(token))
            named.atFault = here;
        break;
    case ReadError::MissingUnit: {
        // The digit that lacks its unit stands before the position.
        const std::string_view digit = characterAt(text, reading.position - 1);
        if (isDigit(tokenOf(digit)))
            named.atFault = digit;
        break;
    }
    case ReadError::MissingWhole:
        named.yuan = spelling(text, isYuan, named.yuan);
        break;
    case ReadError::NegativeZero:
        named.negative = spelling(text, is(rules::kNegative), named.negative);
        break;
    case ReadError::Misplaced:
        named.bi = spelling(text, is(rules::kBi), named.bi);
        break;
    case ReadError::MisplacedNegative:
        if (token == rules::kNegative) {
            named.atFault = here;
            named.bi = spelling(text, is(rules::kBi), named.bi);
        }
        break;
    default:
        break;
    }
    return reason(reading.error, named);
}

} // namespace

std::string_view ReadErrorMessage(ReadError error) noexcept {
    const auto e = static_cast<std::size_t>(error);
    return e < kPlain.size() ? kPlain[e].view() : std::string_view();
}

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
