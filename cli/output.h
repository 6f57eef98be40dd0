// Standard output in large writes, and the failure messages on standard
// error kept in step with it. Both write to the standard handles directly,
// through the platform's calls (output.cpp POSIX, output_win32.cpp Windows).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith::cli {

// Reports that standard output cannot be written and ends the program with
// status 1, as cat does: there is no use converting what cannot be
// delivered.
[[noreturn]] void WriteFailed();

// The platform's part (output.cpp, output_win32.cpp): whether standard
// output and standard error reach the same file, pipe or terminal, so that
// their lines must come out in order; and ending the program at once, its
// buffers unwritten.
bool StreamsShareDestination();
[[noreturn]] void EndNow(int status);

// Standard output in large writes. The first write that fails ends the
// program.
class Output {
public:
    // The buffer's size; a line that fills it exactly is written at once.
    static constexpr std::size_t kSize = std::size_t{1} << 16;

    Output() : m_buffer(kSize) {}
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void line(std::string_view text) {
        if (m_used + text.size() + 1 > kSize)
            flush();
        if (text.size() + 1 > kSize) {
            writeAll(text);
            writeAll("\n");
            m_written += text.size() + 1;
            return;
        }
        if (!text.empty()) // an empty view's data() may be null, which memcpy must not see
            std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
        m_buffer[m_used++] = '\n';
    }
    // Bytes as they are, with no newline added.
    void bytes(std::string_view text) {
        if (m_used + text.size() > kSize)
            flush();
        if (text.size() > kSize) {
            writeAll(text);
            m_written += text.size();
            return;
        }
        if (!text.empty())
            std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
    }
    // Room for a line of at most `bytes` bytes (at most kSize), to be
    // written in place and ended with commit(); saves a copy for lines made
    // piece by piece.
    char* reserve(std::size_t bytes) {
        if (m_used + bytes > kSize)
            flush();
        return m_buffer.data() + m_used;
    }
    void commit(const char* end) { m_used = static_cast<std::size_t>(end - m_buffer.data()); }
    void flush() {
        writeAll({m_buffer.data(), m_used});
        m_written += m_used;
        m_used = 0;
    }
    // How many bytes were given so far, written or held.
    std::size_t total() const { return m_written + m_used; }
    // Takes back what was given after the first `total` bytes, as far as
    // it is still held.
    void truncate(std::size_t total) {
        if (total >= m_written && total < m_written + m_used)
            m_used = total - m_written;
    }

private:
    static void writeAll(std::string_view bytes);

    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    std::size_t m_written = 0;
};

// Where a text stands, for messages: `what` is "line %s" or "argument %s"
// (translated here), the number put in its place.
std::string PlaceOf(const char* what, std::size_t number);

// Failure messages on standard error, in step with standard output where
// the two share a destination. Elsewhere standard output is flushed only
// before the first message, which finds an output that cannot be written
// before anything is said about the lines.
class Messages {
public:
    explicit Messages(Output& out);

    // "quenlith-cli: PLACE: MESSAGE", the place from PlaceOf(what, number),
    // e.g. "line 3: …".
    void fail(const char* what, std::size_t number, std::string_view message);
    // "quenlith-cli: PLACE: MESSAGE", e.g. "row 3, column 2: …".
    void fail(std::string_view place, std::string_view message);
    // "quenlith-cli: MESSAGE", in step with standard output, and no failure
    // by itself: which encoding was chosen, or why the run stops.
    void note(std::string_view message);
    // A failure that was reported otherwise.
    void markFailed() { m_anyFailed = true; }
    bool anyFailed() const { return m_anyFailed; }

private:
    Output& m_out;
    bool m_shared;
    bool m_anyFailed = false;
};

} // namespace quenlith::cli
