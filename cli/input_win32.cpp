// Windows: ReadFile on the standard input handle, or ReadConsoleW when it is
// a console, so that Chinese typed there arrives as UTF-8 whatever the
// console's code page. Ctrl+Z at the start of a line ends console input.
#include "input.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace quenlith::cli {

namespace {

// What a console read gave beyond the caller's buffer.
long readConsole(HANDLE console, char* buffer, std::size_t size) {
    static std::string pending;
    static bool ended = false;
    while (pending.empty() && !ended) {
        wchar_t wide[4096];
        DWORD got = 0;
        if (!ReadConsoleW(console, wide, 4096, &got, nullptr))
            return -1;
        DWORD end = got;
        for (DWORD i = 0; i < got; ++i)
            if (wide[i] == 0x1A && (i == 0 || wide[i - 1] == L'\n')) {
                end = i;
                ended = true;
                break;
            }
        if (got == 0)
            ended = true;
        if (end == 0)
            continue;
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(end), nullptr, 0,
                                              nullptr, nullptr);
        const std::size_t at = pending.size();
        pending.resize(at + static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(end), pending.data() + at, bytes,
                            nullptr, nullptr);
    }
    const std::size_t n = std::min(size, pending.size());
    std::memcpy(buffer, pending.data(), n);
    pending.erase(0, n);
    return static_cast<long>(n);
}

} // namespace

long ReadInput(char* buffer, std::size_t size) {
    static const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    static const bool console = [] {
        DWORD mode = 0;
        return GetConsoleMode(in, &mode) != 0;
    }();
    if (in == nullptr || in == INVALID_HANDLE_VALUE)
        return 0; // started without standard input: nothing to read
    if (console)
        return readConsole(in, buffer, size);
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(in, buffer, chunk, &got, nullptr)) {
        // The writing end of a pipe closed: its end, as on POSIX.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<long>(got);
}

} // namespace quenlith::cli
