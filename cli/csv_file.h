// --csv: a CSV file on standard input written back with one new column,
// the converted cells of another, and every other byte as it came.
#pragma once

#include "csv.h"
#include "encoding.h"
#include "input.h"
#include "output.h"

#include "i18n.h"

#include <quenlith/amount_text.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlith::cli {

// Copies standard input to standard output, inserting after `column` a cell
// of `converter`'s results (see converters.h). With `header` the first
// record is the header: it names the columns and gets in the new one the
// name `label` makes of the column's own (never a name the header has
// already). A cell that cannot be converted gets an empty new cell and a
// message with its row and column; a blank cell is an amount not given and
// gets an empty one quietly. Fields are separated by `delimiter`, or
// without one by what the first line uses (GuessCsvDelimiter). Where the
// encoding is to be decided, every byte is checked against it, and a row
// that does not fit ends the output before it. Returns the exit status: 2
// when the column is not in the header or the file is in two encodings, 1
// when any cell failed, else 0.
template <typename Converter> class CsvFile {
public:
    using Label = std::function<std::string(std::string_view)>;

    CsvFile(Output& out, Messages& messages, Converter& converter, Transcoder& transcoder,
            CsvColumn column, bool header, std::optional<char> delimiter, Label label)
        : m_out(out), m_messages(messages), m_converter(converter), m_transcoder(transcoder),
          m_column(column), m_inHeader(header), m_label(std::move(label)), m_delimiter(delimiter) {
        m_target = column.number - 1; // unknown (huge) when named, until the header is read
        if (delimiter)
            m_scanner = CsvScanner(*delimiter);
    }

    int run() {
        // A CR held back at the end of a block comes again at the start of
        // the next one.
        std::vector<char> block(std::size_t{1} << 20);
        std::size_t carried = 0;
        for (;;) {
            const long got = ReadInput(block.data() + carried, block.size() - carried);
            if (got < 0) {
                std::fprintf(stderr, "quenlith-cli: %s\n", Tr("error reading standard input"));
                m_messages.markFailed();
            }
            const bool last = got <= 0;
            const std::string_view piece(block.data(),
                                         carried + static_cast<std::size_t>(last ? 0 : got));
            if (!m_delimiter)
                guessDelimiter(piece);
            const std::size_t fits =
                m_transcoder.forced() ? piece.size() : checkEncoding(piece, last);
            const std::size_t used = feed(piece.substr(0, fits), last && fits == piece.size());
            if (m_status == 2)
                return 2;
            if (m_misfit) {
                stopMixed();
                return 2;
            }
            carried = piece.size() - used;
            std::memmove(block.data(), block.data() + used, carried);
            if (last)
                break;
        }
        const std::size_t lastRow = m_row;
        if (m_scanner.recordOpen()) { // a last record without a line ending
            m_copied = 0;
            fieldEnd({}, 0, {0, 0, true});
        }
        if (m_scanner.inQuotes())
            m_messages.fail(PlaceOf(kRowPlace, lastRow),
                            Tr("the file ends inside a quoted field (a quote is not closed)"));
        if (m_status == 2)
            return 2;
        m_out.flush();
        return m_messages.anyFailed() ? 1 : 0;
    }

private:
    static constexpr const char* kRowPlace = N_("row %s");

    void guessDelimiter(std::string_view start) {
        const char delimiter = GuessCsvDelimiter(start);
        m_delimiter = delimiter;
        m_scanner = CsvScanner(delimiter);
        if (delimiter != ',')
            m_messages.note(
                Fill(Tr("fields are separated by %s, as the first line shows "
                        "(--delimiter sets it)"),
                     {delimiter == '\t' ? std::string_view(Tr("tabs")) : std::string_view("';'")}));
    }

    // Decides the encoding from the first bytes of the file that are not
    // ASCII, and checks the piece against it: returns where the bytes that
    // fit end. A character cut at the end of a piece that is not the last
    // is left for the next; a byte that does not fit is a misfit.
    std::size_t checkEncoding(std::string_view piece, bool last) {
        std::size_t from = 0;
        if (!m_transcoder.decided()) {
            from = FirstNonAscii(piece);
            if (from == piece.size())
                return from;
            const std::size_t end = piece.find('\n', from);
            const auto chosen = m_transcoder.decide(
                piece.substr(from, end == std::string_view::npos ? end : end - from),
                end == std::string_view::npos && !last);
            if (!chosen) {
                m_misfit = true;
                m_neither = true;
                return from;
            }
            if (*chosen == Encoding::Gb18030)
                m_messages.note(ChosenMessage(*chosen));
        }
        const auto bad = m_transcoder.firstMisfit(piece.substr(from));
        if (!bad)
            return piece.size();
        const std::size_t at = from + *bad;
        m_misfit = last || at + 4 <= piece.size();
        return at;
    }

    // Ends the output where the row that does not fit began, as far as it
    // is still held, and says why.
    void stopMixed() {
        m_out.truncate(m_recordOutput);
        m_failures.clear();
        m_messages.note(MixedMessage(PlaceOf(kRowPlace, m_inHeader ? 1 : m_row),
                                     m_transcoder.encoding(), !m_neither));
        m_out.flush();
    }

    // Scans a piece; returns how much of it was used.
    std::size_t feed(std::string_view piece, bool last) {
        std::size_t pos = 0;
        std::size_t start = 0;
        m_copied = 0;
        while (const auto stop = m_scanner.next(piece, pos, last)) {
            fieldEnd(piece, start, *stop);
            if (m_status == 2)
                return pos;
            start = stop->next;
        }
        // The piece ends inside a field.
        if (m_inHeader) {
            m_header.append(piece.substr(m_copied, pos - m_copied));
            // It is held whole; past the size of a line it is no header.
            if (m_header.size() > kMaxLineBytes) {
                fatal(Tr("the header row is longer than 64 MiB (is a quote not closed?)"));
                return pos;
            }
        } else {
            if (m_field == m_target)
                keep(piece.substr(start, pos - start));
            m_out.bytes(piece.substr(m_copied, pos - m_copied));
        }
        m_fieldBytes += pos - start;
        return pos;
    }

    // Keeps the bytes of the field to convert that straddle two pieces, as
    // much as a line may hold.
    void keep(std::string_view bytes) {
        const std::size_t room = kMaxLineBytes - m_kept.size();
        m_kept.append(bytes.substr(0, room));
        m_keptTruncated = m_keptTruncated || bytes.size() > room;
    }

    void fieldEnd(std::string_view piece, std::size_t start, CsvScanner::Stop stop) {
        const bool empty = m_fieldBytes == 0 && stop.end == start;
        m_fieldBytes = 0;
        if (m_inHeader) {
            const std::size_t offset = m_header.size() - m_copied;
            m_headerFields.push_back({m_headerStart, offset + stop.end});
            m_headerStart = offset + stop.next;
            m_header.append(piece.substr(m_copied, stop.next - m_copied));
            m_copied = stop.next;
            if (stop.endsRecord)
                finishHeader();
            return;
        }
        if (m_field == m_target) {
            std::string_view bytes = piece.substr(start, stop.end - start);
            if (!m_kept.empty() || m_keptTruncated) {
                keep(bytes);
                bytes = m_kept;
            }
            m_out.bytes(piece.substr(m_copied, stop.end - m_copied));
            m_copied = stop.end;
            m_out.bytes({&*m_delimiter, 1});
            cell(bytes, m_keptTruncated);
            m_kept.clear();
            m_keptTruncated = false;
        }
        if (!stop.endsRecord) {
            ++m_field;
            return;
        }
        m_out.bytes(piece.substr(m_copied, stop.next - m_copied));
        m_copied = stop.next;
        reportFailures();
        // An empty line is no record to speak of; a short one is.
        if (m_field < m_target && !(m_field == 0 && empty))
            m_messages.fail(place(), Tr("the row has no such column; it is left as it was"));
        ++m_row;
        m_field = 0;
        m_recordOutput = m_out.total();
    }

    void cell(std::string_view bytes, bool truncated) {
        std::string_view text = CsvFieldText(bytes, m_unquoted);
        if (m_row == 1 && m_field == 0)
            text = WithoutMark(text, m_transcoder.encoding());
        if (Trim(text).empty() && !truncated)
            return;
        char* const out = m_out.reserve(Converter::kMaxResultBytes);
        if (char* const end = m_converter.convert(text, truncated, out)) [[likely]] {
            m_out.commit(end);
            return;
        }
        m_failures.emplace_back(place(), m_converter.failure());
    }

    // Messages wait for the end of their row, so that a terminal shows the
    // row whole and the message under it.
    void reportFailures() {
        for (const auto& [where, message] : m_failures)
            m_messages.fail(where, message);
        m_failures.clear();
    }

    std::string place() const {
        return Fill(Tr("row %s, column %s"), {std::to_string(m_row), std::to_string(m_target + 1)});
    }

    void finishHeader() {
        m_inHeader = false;
        readNames();
        if (m_column.number == 0) {
            m_target = findName();
            if (m_status == 2)
                return;
        } else if (m_target >= m_headerFields.size()) {
            fatal(Fill(Tr("the header has %s columns, not %s"),
                       {std::to_string(m_headerFields.size()), std::to_string(m_column.number)}));
            return;
        }
        const std::string label = CsvQuoted(uniqueName(m_label(m_names[m_target])), *m_delimiter);
        m_transcoder.settle();
        std::string encodedLabel;
        const auto encoded = m_transcoder.encode(label, encodedLabel);
        const std::size_t at = m_headerFields[m_target].second;
        m_out.bytes(std::string_view(m_header).substr(0, at));
        m_out.bytes({&*m_delimiter, 1});
        m_out.bytes(encoded.value_or(label));
        m_out.bytes(std::string_view(m_header).substr(at));
        m_header.clear();
        m_header.shrink_to_fit();
        m_row = 2;
        m_field = 0;
        m_recordOutput = m_out.total();
    }

    // The header's names in UTF-8, without their quotes, the mark and the
    // blanks around them.
    void readNames() {
        for (std::size_t k = 0; k < m_headerFields.size(); ++k) {
            const auto [begin, end] = m_headerFields[k];
            std::string unquoted;
            std::string decoded;
            std::string_view name =
                CsvFieldText(std::string_view(m_header).substr(begin, end - begin), unquoted);
            if (k == 0)
                name = WithoutMark(name, m_transcoder.encoding());
            std::size_t bad = 0;
            m_names.emplace_back(Trim(m_transcoder.decode(name, decoded, bad).value_or(name)));
        }
    }

    // `name`, or when the header has it already, `name` with the first of
    // (2), (3)… that it has not.
    std::string uniqueName(const std::string& name) const {
        auto taken = [&](const std::string& candidate) {
            for (const std::string& other : m_names)
                if (other == candidate)
                    return true;
            return false;
        };
        std::string unique = name;
        for (std::size_t k = 2; taken(unique); ++k)
            unique = name + "(" + std::to_string(k) + ")";
        return unique;
    }

    std::size_t findName() {
        const std::string_view wanted = Trim(m_column.name);
        std::size_t found = m_names.size();
        for (std::size_t k = 0; k < m_names.size(); ++k) {
            if (m_names[k] != wanted)
                continue;
            if (found != m_names.size()) {
                fatal(Fill(Tr("the header names two columns '%s'"), {wanted}));
                return 0;
            }
            found = k;
        }
        if (found == m_names.size()) {
            std::string names;
            for (const std::string& name : m_names)
                names += (names.empty() ? "'" : ", '") + name + "'";
            fatal(Fill(Tr("the header names no column '%s'; its columns are %s"), {wanted, names}));
        }
        return found;
    }

    void fatal(const std::string& message) {
        std::fprintf(stderr, "quenlith-cli: %s\n", message.c_str());
        m_status = 2;
    }

    Output& m_out;
    Messages& m_messages;
    Converter& m_converter;
    Transcoder& m_transcoder;
    CsvColumn m_column;
    bool m_inHeader;
    Label m_label;
    std::optional<char> m_delimiter;
    std::vector<std::string> m_names; // the header's
    bool m_misfit = false;            // a byte of the input does not fit its encoding
    bool m_neither = false;           // nor either encoding
    std::size_t m_recordOutput = 0;   // output written before the current record

    CsvScanner m_scanner;
    std::size_t m_target = 0; // from 0
    std::size_t m_row = 1;
    std::size_t m_field = 0;
    std::size_t m_copied = 0;     // how much of the piece is written
    std::size_t m_fieldBytes = 0; // bytes of the field so far in earlier pieces
    std::string m_kept;
    bool m_keptTruncated = false;
    std::string m_unquoted;
    std::vector<std::pair<std::string, std::string>> m_failures; // of the current row
    // The header, held until it is read whole, and its fields' spans in it.
    std::string m_header;
    std::size_t m_headerStart = 0;
    std::vector<std::pair<std::size_t, std::size_t>> m_headerFields;
    int m_status = 0;
};

} // namespace quenlith::cli
