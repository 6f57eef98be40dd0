// Standard input split into lines. POSIX: read(2) on descriptor 0.
#pragma once

#include "i18n.h"
#include "output.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith::cli {

// A line is held whole while it is converted; past this size the rest is
// skipped to its end and the line handed on as truncated, so no input can
// exhaust memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{64} << 20;

// The UTF-8 byte-order mark that some programs (spreadsheets saving "CSV
// UTF-8") put at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Reads up to `size` bytes of standard input: the count read, 0 at its end,
// -1 when it cannot be read.
long ReadInput(char* buffer, std::size_t size);

// The places of texts, for PlaceOf(); marked for translation.
inline constexpr const char* kLinePlace = N_("line %s");
inline constexpr const char* kArgumentPlace = N_("argument %s");

// Hands each line of standard input to handler.line(text, truncated,
// kLinePlace, number), without its newline, until it returns false; a
// byte-order mark at the start of the input is not part of the first line.
// Reads in large blocks, each shown to handler.lookAhead() before its
// lines; only a line that straddles two blocks is copied.
template <typename Handler> void EachInputLine(Handler& handler, Messages& messages) {
    std::vector<char> block(std::size_t{1} << 20);
    std::string pending;
    bool pendingTooLong = false;
    std::size_t lineNumber = 0;

    auto finishLine = [&](std::string_view line) {
        if (lineNumber == 0 && line.starts_with(kByteOrderMark)) [[unlikely]]
            line.remove_prefix(kByteOrderMark.size());
        const bool more = handler.line(line, pendingTooLong, kLinePlace, ++lineNumber);
        pending.clear();
        pendingTooLong = false;
        return more;
    };
    // Keeps what fits of a piece of a long line.
    auto keep = [&](std::string_view piece) {
        const std::size_t room = kMaxLineBytes - pending.size();
        pending.append(piece.substr(0, room));
        pendingTooLong = pendingTooLong || piece.size() > room;
    };

    for (;;) {
        const long got = ReadInput(block.data(), block.size());
        if (got < 0) {
            std::fprintf(stderr, "quenlith-cli: %s\n", Tr("error reading standard input"));
            messages.markFailed();
            break;
        }
        if (got == 0)
            break;
        std::string_view rest(block.data(), static_cast<std::size_t>(got));
        handler.lookAhead(rest);
        for (std::size_t nl; (nl = rest.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = rest.substr(0, nl);
            rest.remove_prefix(nl + 1);
            if (pending.empty() && !pendingTooLong) {
                if (!finishLine(piece))
                    return;
            } else {
                keep(piece);
                if (!finishLine(pending))
                    return;
            }
        }
        keep(rest);
    }
    // A last line without newline; an input that is only the mark has none.
    if ((!pending.empty() && !(lineNumber == 0 && pending == kByteOrderMark)) || pendingTooLong)
        finishLine(pending);
}

// The texts given as arguments, or with none the lines of standard input.
template <typename Handler>
void EachText(Handler& handler, Messages& messages, const std::vector<std::string_view>& texts) {
    if (texts.empty()) {
        EachInputLine(handler, messages);
        return;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!handler.line(texts[i], false, kArgumentPlace, i + 1))
            return;
}

} // namespace quenlith::cli
