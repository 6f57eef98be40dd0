#include "capital_amount.h"

#include "platform/amount_text.h"

#include <cmath>
#include <cstring>

namespace quenlith {

namespace {

constexpr std::string_view kNothing;
constexpr std::string_view kZero = CapitalChar(1);  // 零
constexpr std::string_view kYuan = CapitalChar(14); // 圆
constexpr std::string_view kJiao = CapitalChar(13); // 角
constexpr std::string_view kFen = CapitalChar(12);  // 分
constexpr std::string_view kWhole = "整";
constexpr std::string_view kNegative = "负";
constexpr std::string_view kYiWan = "亿万";

// Builds a text from the right, as the algorithm writes it.
class RightToLeft {
public:
    explicit RightToLeft(CapitalBuffer& buffer) : m_buffer(buffer), m_begin(buffer.size()) {}
    void prepend(std::string_view piece) {
        if (piece.empty()) // its data() may be null, which memcpy must not see
            return;
        m_begin -= piece.size();
        std::memcpy(m_buffer.data() + m_begin, piece.data(), piece.size());
    }
    std::size_t begin() const { return m_begin; }
    std::string_view from(std::size_t pos) const {
        return {m_buffer.data() + pos, m_buffer.size() - pos};
    }
    // Removes `count` bytes at `pos`, shifting what stands before them.
    void erase(std::size_t pos, std::size_t count) {
        std::memmove(m_buffer.data() + m_begin + count, m_buffer.data() + m_begin, pos - m_begin);
        m_begin += count;
    }

private:
    CapitalBuffer& m_buffer;
    std::size_t m_begin;
};

// Integer reading of one byte: a decimal digit gives its value, anything
// else 0.
int digitAt(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace

std::optional<std::string_view> CapitalsOf(double amount, CapitalBuffer& buffer) {
    if (!std::isfinite(amount))
        return std::nullopt;
    const double magnitude = std::fabs(amount);
    char amountText[platform::kMaxAmountTextBytes];
    // The separator is never read, so any byte serves.
    const std::size_t len = platform::FormatAmountTo(magnitude, '.', amountText);
    // Sixteen bytes hold thirteen integer digits, the separator and two decimals.
    if (len > 16)
        return std::nullopt;

    RightToLeft text(buffer);
    if (std::string_view(amountText, len) == "0.00") {
        text.prepend(kZero);
        return text.from(text.begin());
    }
    const bool belowOne = magnitude < 1.0;

    // Decimal text: the hundredths, then the tenths before them.
    const int fen = digitAt(amountText[len - 1]);
    const int jiao = digitAt(amountText[len - 2]);
    text.prepend(ChooseStr(fen != 0, kFen, kWhole));
    text.prepend(ChooseStr(fen != 0, CapitalChar(fen + 1), kNothing));
    text.prepend(ChooseStr(jiao != 0, kJiao, kNothing));
    text.prepend(ChooseStr(jiao != 0, CapitalChar(jiao + 1),
                           ChooseStr(fen != 0 && !belowOne, kZero, kNothing)));
    const std::size_t decimalBegin = text.begin();

    // Integer text, place 1 being the units digit; places 1, 5 and 9 (圆,
    // 万, 亿) never write 零, and 万 and 亿 stand even over zero digits.
    const std::size_t places = len - 3;
    bool rightIsZero = belowOne;
    for (std::size_t i = 1; i <= places; ++i) {
        const int v = digitAt(amountText[len - i - 3]);
        const bool groupPlace = i == 1 || i == 5 || i == 9;
        const std::string_view unit = CapitalChar(static_cast<int>(13 + i));
        text.prepend(ChooseStr(
            v != 0, unit,
            ChooseStr(i == 5 || i == 9, unit, ChooseStr(i == 1 && !belowOne, kYuan, kNothing))));
        text.prepend(ChooseStr(v != 0, CapitalChar(v + 1),
                               ChooseStr(!groupPlace && !rightIsZero, kZero, kNothing)));
        rightIsZero = v == 0;
    }

    // 亿万 arises when the digits of places 5 to 8 are all zero; the 万 goes.
    const std::string_view integerText =
        text.from(text.begin()).substr(0, decimalBegin - text.begin());
    if (const std::size_t pos = integerText.find(kYiWan); pos != std::string_view::npos)
        text.erase(text.begin() + pos + 3, 3);

    if (std::signbit(amount))
        text.prepend(kNegative);
    return text.from(text.begin());
}

std::optional<std::string> CapitalsOf(double amount) {
    CapitalBuffer buffer;
    if (const auto text = CapitalsOf(amount, buffer))
        return std::string(*text);
    return std::nullopt;
}

} // namespace quenlith
