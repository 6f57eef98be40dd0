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
