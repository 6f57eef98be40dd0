#include "csv.h"

#include <cstring>

namespace quenlith::cli {

std::optional<CsvScanner::Stop> CsvScanner::next(std::string_view piece, std::size_t& pos,
                                                 bool last) {
    const char* const s = piece.data();
    const std::size_t n = piece.size();
    std::size_t i = pos;
    while (i < n) {
        m_atRecordStart = false;
        switch (m_state) {
        case State::Quoted: {
            const void* quote = std::memchr(s + i, '"', n - i);
            if (!quote) {
                i = n;
                continue;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(quote) - s) + 1;
            m_state = State::QuoteInQuoted;
            continue;
        }
        case State::QuoteInQuoted:
            if (s[i] == '"') {
                m_state = State::Quoted;
                ++i;
                continue;
            }
            m_state = State::Unquoted;
            continue; // the same byte, outside quotes
        case State::FieldStart:
            if (s[i] == '"') {
                m_state = State::Quoted;
                ++i;
                continue;
            }
            m_state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            for (; i < n; ++i) {
                const char c = s[i];
                if (c == m_delimiter) {
                    m_state = State::FieldStart;
                    pos = i + 1;
                    return Stop{i, i + 1, false};
                }
                if (c == '\n') {
                    m_state = State::FieldStart;
                    m_atRecordStart = true;
                    pos = i + 1;
                    return Stop{i, i + 1, true};
                }
                if (c == '\r') {
                    if (i + 1 == n && !last) {
                        pos = i;
                        return std::nullopt;
                    }
                    // CR LF, or a CR that ends the file as the last line's ending.
                    if (i + 1 == n || s[i + 1] == '\n') {
                        m_state = State::FieldStart;
                        m_atRecordStart = true;
                        pos = i + 1 == n ? n : i + 2;
                        return Stop{i, pos, true};
                    }
                }
            }
            break;
        }
    }
    pos = n;
    return std::nullopt;
}

char GuessCsvDelimiter(std::string_view start) {
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
    bool quoted = false;
    for (const char c : start) {
        if (c == '"')
            quoted = !quoted; // "" inside quotes toggles twice
        else if (quoted)
            continue;
        else if (c == '\n')
            break;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\t')
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

std::string CsvQuoted(std::string_view text, char delimiter) {
    if (text.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string_view CsvFieldText(std::string_view bytes, std::string& buffer) {
    if (bytes.empty() || bytes.front() != '"')
        return bytes;
    buffer.clear();
    std::size_t i = 1;
    for (;;) {
        const std::size_t quote = bytes.find('"', i);
        if (quote == std::string_view::npos) { // never closed: the rest is text
            buffer.append(bytes.substr(i));
            break;
        }
        buffer.append(bytes.substr(i, quote - i));
        if (quote + 1 < bytes.size() && bytes[quote + 1] == '"') {
            buffer += '"';
            i = quote + 2;
            continue;
        }
        buffer.append(bytes.substr(quote + 1)); // after the closing quote
        break;
    }
    return buffer;
}

} // namespace quenlith::cli
