// quenlith-cli: converts amounts to capital-numeral text for scripts and
// spreadsheets, one output line per amount so that lines stay aligned.
#include "conversion/capital_amount.h"
#include "platform/amount_text.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quenlith;

constexpr std::string_view kNotANumber = "系统提示：请输入正确的金额数据";
constexpr std::string_view kOtherFailure = "错误提示：请检查您是否输入了正确的金额数据";
// A line is held whole while it is converted; past this size it is skipped
// to its end and reported as not a number, so no input can exhaust memory.
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 20;

constexpr std::string_view kUsage =
    "Usage: quenlith-cli [AMOUNT]...\n"
    "Write each AMOUNT of yuan in Chinese capital numerals, one line each.\n"
    "With no AMOUNT, read amounts from standard input, one per line.\n"
    "\n"
    "The decimal separator is '.', whatever the locale. A failed amount gives\n"
    "an empty output line and a message on standard error, so output lines\n"
    "stay aligned with the amounts. Amounts of ten trillion yuan and more are\n"
    "refused. Lines longer than 64 MiB are reported as not a number.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when every amount converted, 1 when any failed,\n"
    "2 for a usage error.\n"
    "Example: quenlith-cli 123.45   prints 壹佰贰拾叁圆肆角伍分\n";

class Output {
public:
    Output() { m_buffer.reserve(kFlushAt + kMaxCapitalBytes + 1); }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void line(std::string_view text) {
        m_buffer.append(text);
        m_buffer.push_back('\n');
        if (m_buffer.size() >= kFlushAt)
            flush();
    }
    void flush() {
        if (!m_buffer.empty() &&
            std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    bool failed() {
        flush();
        return m_failed || std::fflush(stdout) != 0;
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::string m_buffer;
    bool m_failed = false;
};

class Converter {
public:
    explicit Converter(Output& out) : m_out(out) {}

    // Converts one amount; `what` and `number` name it in messages.
    void convert(std::string_view text, const char* what, std::size_t number) {
        std::string_view failure;
        try {
            const double amount = platform::TextToAmount(text, '.');
            if (const auto capitals = CapitalsOf(amount, m_buffer)) {
                m_out.line(*capitals);
                return;
            }
            failure = kRangeMessage;
        } catch (const platform::EConvertError&) {
            failure = kNotANumber;
        } catch (const platform::EOverflow&) {
            failure = kOtherFailure;
        }
        fail(failure, what, number);
    }

    void fail(std::string_view message, const char* what, std::size_t number) {
        m_out.line({});
        // Keep stdout and stderr in step for a reader of both.
        m_out.flush();
        std::fflush(stdout);
        std::fprintf(stderr, "quenlith-cli: %s %zu: %.*s\n", what, number,
                     static_cast<int>(message.size()), message.data());
        m_anyFailed = true;
    }

    void markFailed() { m_anyFailed = true; }
    bool anyFailed() const { return m_anyFailed; }

private:
    Output& m_out;
    CapitalBuffer m_buffer{};
    bool m_anyFailed = false;
};

// Reads standard input in large blocks and converts each line; only a line
// that straddles two blocks is copied.
void convertLines(Converter& converter) {
    std::vector<char> block(std::size_t{1} << 20);
    std::string pending;
    bool pendingTooLong = false;
    std::size_t lineNumber = 0;

    auto finishLine = [&](std::string_view line) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (pendingTooLong)
            converter.fail(kNotANumber, "line", lineNumber);
        else
            converter.convert(line, "line", lineNumber);
    };

    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), stdin)) > 0) {
        std::string_view rest(block.data(), got);
        for (std::size_t nl; (nl = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, nl);
            rest.remove_prefix(nl + 1);
            if (pending.empty() && !pendingTooLong) {
                finishLine(piece);
                continue;
            }
            if (!pendingTooLong && pending.size() + piece.size() <= kMaxLineBytes)
                pending.append(piece);
            else
                pendingTooLong = true;
            finishLine(pending);
            pending.clear();
            pendingTooLong = false;
        }
        if (pendingTooLong || pending.size() + rest.size() > kMaxLineBytes) {
            pendingTooLong = true;
            pending.clear();
            pending.shrink_to_fit();
        } else {
            pending.append(rest);
        }
    }
    if (!pending.empty() || pendingTooLong) {
        finishLine(pending);
    }
    if (std::ferror(stdin)) {
        std::fprintf(stderr, "quenlith-cli: error reading standard input\n");
        converter.markFailed();
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> amounts;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (!optionsEnded && arg == "--version") {
            std::printf("quenlith-cli %s\n", QUENLITH_VERSION);
            return 0;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 2 && arg.substr(0, 2) == "--") {
            std::fprintf(stderr, "quenlith-cli: unknown option '%s'\nTry 'quenlith-cli --help'.\n",
                         argv[i]);
            return 2;
        }
        amounts.push_back(argv[i]);
    }

    Output out;
    Converter converter(out);
    if (amounts.empty()) {
        convertLines(converter);
    } else {
        for (std::size_t i = 0; i < amounts.size(); ++i)
            converter.convert(amounts[i], "argument", i + 1);
    }
    if (out.failed()) {
        std::fprintf(stderr, "quenlith-cli: error writing standard output\n");
        return 1;
    }
    return converter.anyFailed() ? 1 : 0;
}
