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
//
// Every rule is the core's; the converters only trim, call and copy.
#pragma once

#include "encoding.h"
#include "output.h"

#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>
#include <quenlith/conversion/capital_style.h>
#include <quenlith/conversion/cheque_date.h>
#include <quenlith/conversion/style_text.h>
#include <quenlith/sheet_amount.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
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

// A refused text's line as the core words it (ReadErrorReportTo,
// DateErrorReportTo): "系统提示：第N个字：REASON", kept without allocating.
class Refusal {
public:
    void set(const CapitalReading& reading, std::string_view text) {
        m_size = ReadErrorReportTo(reading, text, m_text);
    }
    void set(const DateReading& reading) { m_size = DateErrorReportTo(reading, m_text); }
    std::string_view text() const { return {m_text.data(), m_size}; }

private:
    std::array<char, std::max(kMaxReadReportBytes, kMaxDateReportBytes)> m_text;
    std::size_t m_size = 0;
};

// Amounts in figures to capitals in one style, in the forms spreadsheets
// and bank exports write them too (ReadSheetAmount).
class AmountWriter {
public:
    static constexpr std::size_t kMaxResultBytes = kMaxCapitalBytes;

    explicit AmountWriter(const CapitalStyle& style) : m_style(style) {}

    char* convert(std::string_view text, bool truncated, char* out) {
        text = TrimBlanks(text);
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
    // Separators, currency signs, full-width digits and the refusals.
    char* convertGeneral(std::string_view text, bool truncated, char* out);

    CapitalStyle m_style;
    CapitalBuffer m_buffer{};
    std::string_view m_failure;
};

// A tab and the words of `style` at `out`, which has room for
// 1 + kMaxStyleTextBytes; returns the end.
char* AppendStyle(const CapitalStyle& style, char* out);

// Sets `failure` to why `text` was refused; out of line, so that the
// common road keeps a small frame.
[[gnu::noinline]] void RefuseCapitals(std::string_view text, CapitalReading reading, bool truncated,
                                      Refusal& failure);

// Capitals in any style back to amounts with two decimals; with
// ShowStyle each followed by a tab and the style it was written in, in the
// words of --style.
template <bool ShowStyle = false> class CapitalsReader {
public:
    static constexpr std::size_t kMaxResultBytes =
        kFenTextRoom + (ShowStyle ? 1 + kMaxStyleTextBytes : 0);

    char* convert(std::string_view text, bool truncated, char* out) {
        text = TrimBlanks(text);
        const CapitalReading reading = ReadCapitals(text);
        if (reading && !truncated) [[likely]] {
            char* const end = FenToText(reading.fen, reading.negative, '.', out);
            if constexpr (ShowStyle)
                return AppendStyle(reading.style, end);
            return end;
        }
        RefuseCapitals(text, reading, truncated, m_failure);
        return nullptr;
    }
    std::string_view failure() const { return m_failure.text(); }

private:
    Refusal m_failure;
};

// ISO dates (2026-01-15) to the capitals of a cheque's date of issue.
class DateWriter {
public:
    static constexpr std::size_t kMaxResultBytes = kMaxChequeDateBytes;

    char* convert(std::string_view text, bool truncated, char* out);
    std::string_view failure() const;

private:
    ChequeDateBuffer m_buffer{};
};

// The capitals of a cheque's date back to ISO dates.
class DateReader {
public:
    static constexpr std::size_t kMaxResultBytes = kIsoDateBytes;

    char* convert(std::string_view text, bool truncated, char* out);
    std::string_view failure() const { return m_failure.text(); }

private:
    Refusal m_failure;
};

// A converter for text in another encoding: each text decoded to UTF-8,
// converted, and its result encoded again. In UTF-8, which needs neither,
// a text that fails for not being UTF-8 says so and names --encoding.
template <typename Converter> class Transcoded {
public:
    // GB18030 is at most twice as long as UTF-8 (¥: 2 bytes, 4 in GB18030).
    static constexpr std::size_t kMaxResultBytes = 2 * Converter::kMaxResultBytes;

    Transcoded(Converter& inner, Transcoder& transcoder)
        : m_inner(inner), m_transcoder(transcoder) {}

    char* convert(std::string_view text, bool truncated, char* out) {
        m_failure.clear();
        if (m_transcoder.encoding() == Encoding::Utf8) [[likely]] {
            if (char* const end = m_inner.convert(text, truncated, out)) [[likely]]
                return end;
            if (const auto bad = FirstInvalidUtf8(text))
                m_failure = UndecodableMessage(Encoding::Utf8, *bad);
            return nullptr;
        }
        // The mark at the start of the input, as EachInputLine skips it in
        // UTF-8.
        if (m_atStart) [[unlikely]] {
            text = WithoutMark(text, m_transcoder.encoding());
            m_atStart = false;
        }
        std::size_t bad = 0;
        const auto decoded = m_transcoder.decode(text, m_decoded, bad);
        if (!decoded) {
            m_failure = UndecodableMessage(m_transcoder.encoding(), bad, m_transcoder.refusal());
            return nullptr;
        }
        char result[Converter::kMaxResultBytes];
        char* const end = m_inner.convert(*decoded, truncated, result);
        if (!end)
            return nullptr;
        const auto encoded =
            m_transcoder.encode({result, static_cast<std::size_t>(end - result)}, m_encoded);
        if (!encoded || encoded->size() > kMaxResultBytes) { // never: results are short UTF-8
            m_failure =
                "the result has no form in " + std::string(EncodingName(m_transcoder.encoding()));
            return nullptr;
        }
        std::memcpy(out, encoded->data(), encoded->size());
        return out + encoded->size();
    }
    std::string_view failure() const {
        return m_failure.empty() ? m_inner.failure() : std::string_view(m_failure);
    }

private:
    Converter& m_inner;
    Transcoder& m_transcoder;
    std::string m_decoded;
    std::string m_encoded;
    std::string m_failure;
    bool m_atStart = true;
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
