// What each mode makes of one text. A converter writes the text of an
// output line, or says why there is none; LineConverter makes lines of
// that, so that a new kind of input (another mode, the cells of a file) is
// a converter with the same two members:
//
//   static constexpr std::size_t kMaxResultBytes;  // room convert() needs
//   // The result written at `out`, which has room for kMaxResultBytes, and
//   // its end returned; nullptr when the text cannot be converted, with the
//   // reason in failure(). `text` is as it came, without its newline;
//   // `truncated` says that it is only the start of a longer line.
//   char* convert(std::string_view text, bool truncated, char* out);
//   std::string_view failure() const;
#pragma once

#include "output.h"

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/conversion/capital_style.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quenlith::cli {

// The text without the bytes 0 to 32 at both ends, as the window's paste
// takes it; most texts have nothing to trim.
inline std::string_view TrimBlanks(std::string_view text) {
    if (text.empty() || static_cast<unsigned char>(text.front()) <= 32 ||
        static_cast<unsigned char>(text.back()) <= 32)
        return Trim(text);
    return text;
}

// Amounts in figures to capitals in one style.
class AmountWriter {
public:
    static constexpr std::size_t kMaxResultBytes = kMaxCapitalBytes;

    explicit AmountWriter(const CapitalStyle& style) : m_style(style) {}

    char* convert(std::string_view text, bool truncated, char* out) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        bool negative = false;
        if (const auto fen = PlainTextToFen(text, '.', negative); fen && !truncated)
            return copy(*CapitalsOfFen(*fen, negative, m_style, m_buffer), out);
        return convertGeneral(text, truncated, out);
    }
    std::string_view failure() const { return m_failure; }

private:
    static char* copy(std::string_view capitals, char* out) {
        std::memcpy(out, capitals.data(), capitals.size());
        return out + capitals.size();
    }
    // Exponents, blanks and all else the window takes, by way of the double.
    char* convertGeneral(std::string_view text, bool truncated, char* out);

    CapitalStyle m_style;
    CapitalBuffer m_buffer{};
    std::string_view m_failure;
};

// Capitals in any style back to amounts with two decimals.
class CapitalsReader {
public:
    static constexpr std::size_t kMaxResultBytes = kFenTextRoom;

    char* convert(std::string_view text, bool truncated, char* out) {
        text = TrimBlanks(text);
        const CapitalReading reading = ReadCapitals(text);
        if (reading && !truncated) [[likely]]
            return FenToText(reading.fen, reading.negative, '.', out);
        return refuse(text, reading, truncated);
    }
    std::string_view failure() const { return {m_failure, m_failureSize}; }

private:
    // Out of line, so that the common road keeps a small frame.
    [[gnu::noinline]] char* refuse(std::string_view text, CapitalReading reading, bool truncated);

    char m_failure[256];
    std::size_t m_failureSize = 0;
};

// One output line for each text: the converter's result, or an empty line
// and a message on standard error.
template <typename Converter> class LineConverter {
public:
    LineConverter(Output& out, Messages& messages, Converter& converter)
        : m_out(out), m_messages(messages), m_converter(converter) {}

    void line(std::string_view text, bool truncated, const char* what, std::size_t number) {
        char* const out = m_out.reserve(Converter::kMaxResultBytes + 1);
        if (char* const end = m_converter.convert(text, truncated, out)) [[likely]] {
            *end = '\n';
            m_out.commit(end + 1);
            return;
        }
        m_out.line({});
        m_messages.fail(what, number, m_converter.failure());
    }

private:
    Output& m_out;
    Messages& m_messages;
    Converter& m_converter;
};

} // namespace quenlith::cli
