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
#include "i18n.h"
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

    explicit AmountWriter(const CapitalStyle& style, Rounding rounding = Rounding::Digits)
        : m_style(style), m_rounding(rounding) {}

    // The text is read once, by ReadSheetAmount, whose first road is the
    // plain amount most lines are; the capitals are written from its fen.
    char* convert(std::string_view text, bool truncated, char* out) {
        const SheetAmount amount = ReadSheetAmount(Trim(text), m_rounding);
        if (amount && !truncated) [[likely]] {
            const std::string_view capitals =
                *CapitalsOfFen(amount.fen, amount.negative, m_style, m_buffer);
            std::memcpy(out, capitals.data(), capitals.size());
            return out + capitals.size();
        }
        refuse(amount, truncated);
        return nullptr;
    }
    std::string_view failure() const { return m_failure; }

private:
    // Why: the sheet's reason, or for a cut line no amount at all.
    void refuse(const SheetAmount& amount, bool truncated);

    CapitalStyle m_style;
    Rounding m_rounding;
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

// The same for a date that ReadChequeDate refused or read from a cut line.
void RefuseDate(std::string_view text, DateReading reading, bool truncated, Refusal& failure);

// Capitals in any style back to amounts with two decimals; with
// ShowStyle each followed by a tab and the style it was written in, in the
// words of --style.
template <bool ShowStyle = false> class CapitalsReader {
public:
    static constexpr std::size_t kMaxResultBytes =
        kFenTextRoom + (ShowStyle ? 1 + kMaxStyleTextBytes : 0);

    char* convert(std::string_view text, bool truncated, char* out) {
        text = Trim(text);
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

// Dates in figures (2026-01-15, 2026/1/15, 2026年1月15日) to the capitals
// of a cheque's date of issue.
class DateWriter {
public:
    static constexpr std::size_t kMaxResultBytes = kMaxChequeDateBytes;

    char* convert(std::string_view text, bool truncated, char* out);
    std::string_view failure() const { return m_failure; }

private:
    ChequeDateBuffer m_buffer{};
    std::string_view m_failure;
};

// The capitals of a cheque's date back to ISO dates; with ShowStyle each
// followed by a tab and the words for a 零 the rule does not write
// (DateExtraZeroText), nothing after the tab when there is none.
template <bool ShowStyle = false> class DateReader {
public:
    static constexpr std::size_t kMaxResultBytes =
        kIsoDateBytes + (ShowStyle ? 1 + kMaxDateExtraZeroBytes : 0);

    char* convert(std::string_view text, bool truncated, char* out) {
        text = Trim(text);
        DateReading reading = ReadChequeDate(text);
        if (reading && !truncated) {
            char* end = out + FormatIsoDate(reading.date, out);
            if constexpr (ShowStyle) {
                const std::string_view words = DateExtraZeroText(reading.extraZeros);
                *end++ = '\t';
                std::memcpy(end, words.data(), words.size());
                end += words.size();
            }
            return end;
        }
        RefuseDate(text, reading, truncated, m_failure);
        return nullptr;
    }
    std::string_view failure() const { return m_failure.text(); }

private:
    Refusal m_failure;
};

// A converter for text in another encoding: each text decoded to UTF-8,
// converted, and its result encoded again. In UTF-8, which needs neither,
// a text that fails for not being UTF-8 says so and names --encoding.
// Where the encoding is to be decided, the first text that is not ASCII
// decides it (lookAhead() sees the input before its lines are converted),
// and a text in the other encoding after that is no failure of its own but
// the end of the run (mixed()).
template <typename Converter> class Transcoded {
public:
    // GB18030 is at most twice as long as UTF-8 (¥: 2 bytes, 4 in GB18030).
    static constexpr std::size_t kMaxResultBytes = 2 * Converter::kMaxResultBytes;

    Transcoded(Converter& inner, Transcoder& transcoder, Messages& messages)
        : m_inner(inner), m_transcoder(transcoder), m_messages(messages) {}

    // Decides the encoding from the first line of `input` with a byte that
    // is not ASCII, unless it is decided.
    void lookAhead(std::string_view input) {
        if (m_transcoder.decided())
            return;
        const std::size_t first = FirstNonAscii(input);
        if (first == input.size())
            return;
        const std::size_t end = input.find('\n', first);
        decide(input.substr(first, end == std::string_view::npos ? end : end - first),
               end == std::string_view::npos);
    }

    char* convert(std::string_view text, bool truncated, char* out) {
        m_failure.clear();
        if (!m_transcoder.decided()) [[unlikely]] {
            if (const std::size_t first = FirstNonAscii(text); first < text.size())
                decide(text.substr(first), truncated);
        }
        // The mark at the start of the input, as EachInputLine skips it in
        // UTF-8.
        if (m_atStart) [[unlikely]] {
            m_atStart = false;
            if (m_transcoder.encoding() == Encoding::Gb18030)
                text = WithoutMark(text, Encoding::Gb18030);
        }
        if (m_transcoder.encoding() == Encoding::Utf8) [[likely]] {
            if (char* const end = m_inner.convert(text, truncated, out)) [[likely]] {
                // What is not ASCII fixes the output's encoding.
                const auto written = static_cast<std::size_t>(end - out);
                if (!m_transcoder.decided() && FirstNonAscii({out, written}) < written) [[unlikely]]
                    m_transcoder.settle();
                return end;
            }
            if (const auto bad = FirstInvalidUtf8(text)) {
                m_mixed = m_transcoder.decided() && m_transcoder.inOtherEncoding(text);
                m_failure = UndecodableMessage(Encoding::Utf8, *bad);
            }
            return nullptr;
        }
        std::size_t bad = 0;
        const auto decoded = m_transcoder.decode(text, m_decoded, bad);
        if (!decoded || (!m_transcoder.forced() && LooksLikeUtf8(text))) {
            m_mixed = m_transcoder.inOtherEncoding(text);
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
                Fill(Tr("the result has no form in %s"), {EncodingName(m_transcoder.encoding())});
            return nullptr;
        }
        std::memcpy(out, encoded->data(), encoded->size());
        return out + encoded->size();
    }
    std::string_view failure() const {
        return m_failure.empty() ? m_inner.failure() : std::string_view(m_failure);
    }
    // Whether the last text failed for being in the other encoding, which
    // ends the run there.
    bool mixed() const { return m_mixed; }
    std::string mixedMessage(std::string_view place) const {
        return MixedMessage(place, m_transcoder.encoding(), m_transcoder.decided());
    }

private:
    void decide(std::string_view text, bool cut) {
        if (m_transcoder.decide(text, cut) == Encoding::Gb18030)
            m_messages.note(ChosenMessage(Encoding::Gb18030));
    }

    Converter& m_inner;
    Transcoder& m_transcoder;
    Messages& m_messages;
    std::string m_decoded;
    std::string m_encoded;
    std::string m_failure;
    bool m_atStart = true;
    bool m_mixed = false;
};

// One output line for each text: the converter's result, or an empty line
// and a message on standard error. line() returns false when the run is to
// stop there, as for a text in a second encoding.
template <typename Converter> class LineConverter {
public:
    LineConverter(Output& out, Messages& messages, Converter& converter)
        : m_out(out), m_messages(messages), m_converter(converter) {}

    void lookAhead(std::string_view input) {
        if constexpr (requires { m_converter.lookAhead(input); })
            m_converter.lookAhead(input);
    }

    bool line(std::string_view text, bool truncated, const char* what, std::size_t number) {
        char* const out = m_out.reserve(Converter::kMaxResultBytes + 1);
        if (char* const end = m_converter.convert(text, truncated, out)) [[likely]] {
            *end = '\n';
            m_out.commit(end + 1);
            return true;
        }
        if constexpr (requires { m_converter.mixed(); }) {
            if (m_converter.mixed()) {
                m_messages.note(m_converter.mixedMessage(PlaceOf(what, number)));
                m_stopped = true;
                return false;
            }
        }
        m_out.line({});
        m_messages.fail(what, number, m_converter.failure());
        return true;
    }
    bool stopped() const { return m_stopped; }

private:
    Output& m_out;
    Messages& m_messages;
    Converter& m_converter;
    bool m_stopped = false;
};

} // namespace quenlith::cli
