// quenlith-cli: converts amounts to capital-numeral text, in any of the
// styles the bill rules allow, and reads capital text back to amounts, for
// scripts and spreadsheets; one output line per input line so that lines
// stay aligned.
#include <quenlith/amount_text.h>
#include <quenlith/conversion/capital_amount.h>
#include <quenlith/conversion/capital_reader.h>

#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quenlith;

constexpr std::string_view kNotANumber = "系统提示：请输入正确的金额数据";
constexpr std::string_view kOtherFailure = "错误提示：请检查您是否输入了正确的金额数据";
// A line is held whole while it is converted; past this size the rest is
// skipped to its end and the line reported as bad, so no input can exhaust
// memory.
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 20;

constexpr std::string_view kUsage =
    "Usage: quenlith-cli [OPTION]... [AMOUNT]...\n"
    "  or:  quenlith-cli --read [TEXT]...\n"
    "Write each AMOUNT of yuan in Chinese capital numerals, one line each, or\n"
    "with --read each capital TEXT as an amount with two decimals.\n"
    "With no AMOUNT or TEXT, read them from standard input, one per line.\n"
    "\n"
    "Writing styles, combinable (the default is 壹佰圆伍角整):\n"
    "      --unit 圆|元           the currency unit (also --unit=元)\n"
    "      --whole 整|正          the closing word (also --whole=正)\n"
    "      --prefix               write 人民币 before the amount\n"
    "      --all-zeros            write every optional 零 (壹拾万零柒仟圆零伍角叁分)\n"
    "      --no-whole-after-jiao  no closing word after 角 (壹仟肆佰零玖圆伍角)\n"
    "\n"
    "      --read     read capital texts: 人民币壹仟陆佰捌拾元零叁角贰分 gives\n"
    "                 1680.32; any style is read, also the forms 貳陸億萬圓\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The decimal separator is '.', whatever the locale. A failed line gives an\n"
    "empty output line and a message on standard error, so output lines stay\n"
    "aligned with the input; a text that cannot be read is reported with the\n"
    "position of the character that is wrong. Amounts of ten trillion yuan\n"
    "and more are refused. Lines longer than 64 MiB are reported as bad.\n"
    "\n"
    "Exit status: 0 when every line converted, 1 when any failed or the output\n"
    "could not be written, 2 for a usage error.\n"
    "Example: quenlith-cli 123.45   prints 壹佰贰拾叁圆肆角伍分\n";

[[noreturn]] void writeFailed() {
    std::fputs("quenlith-cli: error writing standard output\n", stderr);
    std::_Exit(1);
}

// Whether standard output and standard error reach the same file, pipe or
// terminal, so that their lines must come out in order.
bool shareDestination() {
    struct stat out {};
    struct stat err {};
    return fstat(1, &out) == 0 && fstat(2, &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
}

// Standard output in large writes. The first write that fails ends the
// program, as cat does: there is no use converting what cannot be delivered.
class Output {
public:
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
            return;
        }
        if (!text.empty()) // an empty view's data() may be null, which memcpy must not see
            std::memcpy(m_buffer.data() + m_used, text.data(), text.size());
        m_used += text.size();
        m_buffer[m_used++] = '\n';
    }
    // Room for a line of at most `bytes` bytes, to be written in place and
    // ended with commit(); saves a copy for lines made piece by piece.
    char* reserve(std::size_t bytes) {
        if (m_used + bytes > kSize)
            flush();
        return m_buffer.data() + m_used;
    }
    void commit(const char* end) { m_used = static_cast<std::size_t>(end - m_buffer.data()); }
    void flush() {
        writeAll({m_buffer.data(), m_used});
        m_used = 0;
    }

private:
    static void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(1, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                writeFailed();
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    static constexpr std::size_t kSize = std::size_t{1} << 16;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

// Failure messages on standard error, in step with standard output where
// the two share a destination. Elsewhere standard output is flushed only
// before the first message, which finds an output that cannot be written
// before anything is said about the lines.
class Messages {
public:
    explicit Messages(Output& out) : m_out(out), m_shared(shareDestination()) {}

    void fail(const char* what, std::size_t number, std::string_view message) {
        if (m_shared || !m_anyFailed)
            m_out.flush();
        std::fprintf(stderr, "quenlith-cli: %s %zu: %.*s\n", what, number,
                     static_cast<int>(message.size()), message.data());
        m_anyFailed = true;
    }
    void markFailed() { m_anyFailed = true; }
    bool anyFailed() const { return m_anyFailed; }

private:
    Output& m_out;
    bool m_shared;
    bool m_anyFailed = false;
};

// Writes amounts in capitals.
class Writer {
public:
    Writer(Output& out, Messages& messages, const CapitalStyle& style)
        : m_out(out), m_messages(messages), m_style(style) {}

    void line(std::string_view text, bool tooLong, const char* what, std::size_t number) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        std::string_view failure = kNotANumber;
        if (!tooLong) {
            bool negative = false;
            if (const auto fen = PlainTextToFen(text, '.', negative)) {
                m_out.line(*CapitalsOfFen(*fen, negative, m_style, m_buffer));
                return;
            }
            try {
                const double amount = TextToAmount(text, '.');
                if (const auto capitals = CapitalsOf(amount, m_style, m_buffer)) {
                    m_out.line(*capitals);
                    return;
                }
                failure = kRangeMessage;
            } catch (const EConvertError&) {
                failure = kNotANumber;
            } catch (const EOverflow&) {
                failure = kOtherFailure;
            }
        }
        m_out.line({});
        m_messages.fail(what, number, failure);
    }

private:
    Output& m_out;
    Messages& m_messages;
    CapitalStyle m_style;
    CapitalBuffer m_buffer{};
};

// Reads capital texts back to amounts with two decimals.
class Reader {
public:
    Reader(Output& out, Messages& messages) : m_out(out), m_messages(messages) {}

    void line(std::string_view text, bool tooLong, const char* what, std::size_t number) {
        // Most lines have nothing to trim.
        if (text.empty() || static_cast<unsigned char>(text.front()) <= 32 ||
            static_cast<unsigned char>(text.back()) <= 32)
            text = Trim(text);
        const CapitalReading reading = ReadCapitals(text);
        if (reading && !tooLong) {
            char* const out = m_out.reserve(kMaxAmountLine);
            m_out.commit(writeAmount(reading.fen, reading.negative, out));
            return;
        }
        refuse(text, reading, tooLong, what, number);
    }

private:
    // Out of line, so that the common road keeps a small frame.
    [[gnu::noinline]] void refuse(std::string_view text, CapitalReading reading, bool tooLong,
                                  const char* what, std::size_t number) {
        if (reading && tooLong) {
            // Only blanks can have followed, or the part kept would show an
            // error; still, what was not seen is not vouched for.
            reading.error = ReadError::TrailingText;
            reading.position = characters(text) + 1;
        }
        m_out.line({});
        char message[256];
        const std::string_view reason = ReadErrorMessage(reading.error);
        const int n =
            reading.error == ReadError::Empty
                ? std::snprintf(message, sizeof message, "系统提示：%.*s",
                                static_cast<int>(reason.size()), reason.data())
                : std::snprintf(message, sizeof message, "系统提示：第%zu个字：%.*s",
                                reading.position, static_cast<int>(reason.size()), reason.data());
        m_messages.fail(what, number, {message, static_cast<std::size_t>(n)});
    }

    // What writeAmount may write, its fixed-size copy included.
    static constexpr std::size_t kMaxAmountLine = 1 + 24;

    static std::size_t characters(std::string_view text) {
        std::size_t count = 0;
        for (const char c : text)
            count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        return count;
    }

    // The eight decimal digits of v < 10^8 as the values 0-9, one a byte,
    // the most significant in the lowest byte: v split in halves, the halves
    // in pairs and the pairs in digits, each step dividing every lane of the
    // word at once by a multiplication.
    static std::uint64_t eightDigits(std::uint32_t v) {
        const std::uint64_t halves = v / 10000 | std::uint64_t{v % 10000} << 32;
        const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007f'0000007f;
        const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
        const std::uint64_t tens = (pairs * 103 >> 10) & 0x000f000f'000f000f;
        return tens | (pairs - tens * 10) << 8;
    }

    static void storeBytes(std::uint64_t bytes, char* out) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &bytes, 8);
        } else {
            for (int i = 0; i < 8; ++i)
                out[i] = static_cast<char>(bytes >> (8 * i));
        }
    }

    // Writes "-1680.32\n": the sign, every integer digit and two decimals,
    // at `out`, which has room for kMaxAmountLine bytes; returns the end.
    // All sixteen places of the fen are made and the leading zeros shifted
    // out, so that no branch depends on the length, which varies from line
    // to line. The shifting is done in registers: bytes stored and loaded
    // again at another offset would wait for the stores to drain.
    static char* writeAmount(std::uint64_t fen, bool negative, char* out) {
        constexpr std::uint64_t kAscii = 0x30303030'30303030;
        // The places of 10^8 fen and up, then the six lower integer places
        // and the two decimals.
        const std::uint64_t high =
            eightDigits(static_cast<std::uint32_t>(fen / 100'000'000)) | kAscii;
        const std::uint64_t low = eightDigits(static_cast<std::uint32_t>(fen % 100'000'000));
        // Leading zero digits: those of `high` (8 when it is all zeros), and
        // when it is all zeros those of the integer places of `low` but the
        // last.
        const auto highZeros = static_cast<unsigned>(std::countr_zero(high ^ kAscii)) / 8;
        const auto lowZeros =
            static_cast<unsigned>(std::countr_zero(low | std::uint64_t{1} << 40)) / 8;
        const unsigned zeros = highZeros + (lowZeros & (0u - (highZeros >> 3)));

        // The line as three words: high; the six places and ".", the tenth;
        // the hundredth and the newline. Whole words are skipped, then bytes.
        const std::uint64_t lowText = low | kAscii;
        const std::uint64_t middle = (lowText & 0x0000ffff'ffffffff) | std::uint64_t{'.'} << 48 |
                                     (lowText & 0x00ff0000'00000000) << 8;
        const std::uint64_t tail = lowText >> 56 | std::uint64_t{'\n'} << 8;
        const std::uint64_t skipWord = 0 - std::uint64_t{zeros >> 3};
        const std::uint64_t a = (middle & skipWord) | (high & ~skipWord);
        const std::uint64_t b = (tail & skipWord) | (middle & ~skipWord);
        const std::uint64_t c = tail & ~skipWord;
        const unsigned shift = 8 * (zeros & 7);
        auto join = [shift](std::uint64_t first, std::uint64_t second) {
            return first >> shift | (second << (63 - shift)) << 1;
        };
        *out = '-';
        out += negative;
        storeBytes(join(a, b), out);
        storeBytes(join(b, c), out + 8);
        storeBytes(c >> shift, out + 16);
        return out + 18 - zeros;
    }

    Output& m_out;
    Messages& m_messages;
};

// Reads standard input in large blocks and hands each line on; only a line
// that straddles two blocks is copied.
template <typename Handler> void eachLine(Handler& handler, Messages& messages) {
    std::vector<char> block(std::size_t{1} << 20);
    std::string pending;
    bool pendingTooLong = false;
    std::size_t lineNumber = 0;

    auto finishLine = [&](std::string_view line) {
        handler.line(line, pendingTooLong, "line", ++lineNumber);
        pending.clear();
        pendingTooLong = false;
    };
    // Keeps what fits of a piece of a long line.
    auto keep = [&](std::string_view piece) {
        const std::size_t room = kMaxLineBytes - pending.size();
        pending.append(piece.substr(0, room));
        pendingTooLong = pendingTooLong || piece.size() > room;
    };

    for (;;) {
        const ssize_t got = ::read(0, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::fputs("quenlith-cli: error reading standard input\n", stderr);
            messages.markFailed();
            break;
        }
        if (got == 0)
            break;
        std::string_view rest(block.data(), static_cast<std::size_t>(got));
        for (std::size_t nl; (nl = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, nl);
            rest.remove_prefix(nl + 1);
            if (pending.empty() && !pendingTooLong) {
                finishLine(piece);
            } else {
                keep(piece);
                finishLine(pending);
            }
        }
        keep(rest);
    }
    if (!pending.empty() || pendingTooLong)
        finishLine(pending);
}

template <typename Handler>
void run(Handler& handler, Messages& messages, const std::vector<const char*>& texts) {
    if (texts.empty()) {
        eachLine(handler, messages);
        return;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        handler.line(texts[i], false, "argument", i + 1);
}

[[noreturn]] void usageError(const char* format, const char* what) {
    std::fprintf(stderr, "quenlith-cli: ");
    std::fprintf(stderr, format, what);
    std::fprintf(stderr, "\nTry 'quenlith-cli --help'.\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> texts;
    CapitalStyle style;
    bool styled = false;
    bool read = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg != "-h")) {
            texts.push_back(argv[i]);
            continue;
        }
        // --name VALUE or --name=VALUE
        auto value = [&](std::string_view name) -> const char* {
            if (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                arg[name.size()] == '=')
                return argv[i] + name.size() + 1;
            if (arg != name)
                return nullptr;
            if (i + 1 == argc)
                usageError("option '%s' needs a value", argv[i]);
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (arg == "--version") {
            std::printf("quenlith-cli %s\n", QUENLITH_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--read") {
            read = true;
        } else if (const char* unit = value("--unit")) {
            if (std::string_view(unit) != "圆" && std::string_view(unit) != "元")
                usageError("invalid unit '%s' (use 圆 or 元)", unit);
            style.unit = std::string_view(unit) == "圆" ? Unit::Formal : Unit::Common;
            styled = true;
        } else if (const char* whole = value("--whole")) {
            if (std::string_view(whole) != "整" && std::string_view(whole) != "正")
                usageError("invalid closing word '%s' (use 整 or 正)", whole);
            style.whole = std::string_view(whole) == "整" ? Whole::Whole : Whole::Exact;
            styled = true;
        } else if (arg == "--prefix") {
            style.prefix = styled = true;
        } else if (arg == "--all-zeros") {
            style.zeros = OptionalZeros::All;
            styled = true;
        } else if (arg == "--no-whole-after-jiao") {
            style.wholeAfterJiao = false;
            styled = true;
        } else {
            usageError("unknown option '%s'", argv[i]);
        }
    }
    if (read && styled)
        usageError("%s", "--read reads every style; it takes no style options");

    Output out;
    Messages messages(out);
    if (read) {
        Reader reader(out, messages);
        run(reader, messages, texts);
    } else {
        Writer writer(out, messages, style);
        run(writer, messages, texts);
    }
    out.flush();
    return messages.anyFailed() ? 1 : 0;
}
