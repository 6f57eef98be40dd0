// Where the fields of CSV text (RFC 4180) begin and end, found a piece at a
// time, so that a file can be copied byte for byte with a cell inserted.
// Only boundaries are found: the bytes are never rewritten, whatever their
// quoting, line endings or marks.
//
// Fields are separated by commas, or by the delimiter given (';' and tabs
// are common where the comma is the decimal separator). A field that starts
// with '"' is quoted: delimiters and line breaks inside it are text, and "" is one quote. Records
// end at LF or CR LF outside quotes; a lone CR is text, but for one that ends the file. Malformed
// quoting is read as spreadsheets read it: a quote inside an unquoted field is text, and text after
// a closing quote belongs to the same field.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith::cli {

// A column of a CSV file: a number from 1, or a name in its header.
struct CsvColumn {
    std::size_t number = 0; // 0 when given by name
    std::string_view name;
};

// The delimiter the first line of `start` (the start of a file) uses: of
// ',', ';' and tab, the one found most often outside quotes; ',' when
// none is, or on a tie with it.
char GuessCsvDelimiter(std::string_view start);

// A cell's text as a field between `delimiter`s: quoted when it holds the
// delimiter, a quote or a line break.
std::string CsvQuoted(std::string_view text, char delimiter);

class CsvScanner {
public:
    explicit CsvScanner(char delimiter = ',') : m_delimiter(delimiter) {}

    struct Stop {
        std::size_t end;  // where the field's bytes end: at its delimiter or line ending
        std::size_t next; // where the bytes after that delimiter or line ending begin
        bool endsRecord;
    };

    // The next field end in `piece` at or after `pos`, which is moved past
    // it. std::nullopt when the piece runs out first: `pos` then stands
    // where scanning stopped, which is the end of the piece, or one byte
    // short of it when the piece ends in a CR that may start a CR LF; that
    // byte must come again at the start of the next piece. `last` says
    // that no piece follows.
    std::optional<Stop> next(std::string_view piece, std::size_t& pos, bool last);

    // After the last piece: whether a record is still open (the file does
    // not end with a line ending), and so ends at the end of the file.
    bool recordOpen() const { return !m_atRecordStart; }
    // Whether the file ended inside a quoted field.
    bool inQuotes() const { return m_state == State::Quoted; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    char m_delimiter;
    State m_state = State::FieldStart;
    bool m_atRecordStart = true;
};

// The text of a field from its bytes: the quotes of a quoted field taken
// away and "" made ", any text after the closing quote kept.
// CsvFieldText("\"rent, \"\"May\"\"\"") == "rent, \"May\"".
std::string_view CsvFieldText(std::string_view bytes, std::string& buffer);

} // namespace quenlith::cli
