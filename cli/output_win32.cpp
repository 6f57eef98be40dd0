// Windows: WriteFile on the standard handles, and WriteConsoleW when
// standard output is a console (console_win32.h).
#include "console_win32.h"
#include "output.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace quenlith::cli {

namespace {

UINT g_consoleCodePage = 0; // 0: not changed

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

} // namespace

// Where it cannot be told, the two are taken to be one: in step costs only
// more writes.
bool StreamsShareDestination() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (out == err)
        return true;
    using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
    // Windows 10 and later; looked up so that the tool starts on older ones.
    if (const auto compare = reinterpret_cast<Compare>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CompareObjectHandles"))))
        if (compare(out, err))
            return true;
    // Two files: the same one when the system says so. Two pipes or
    // consoles cannot be told apart.
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (GetFileInformationByHandle(out, &a) && GetFileInformationByHandle(err, &b))
        return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
               a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    return true;
}

void EndNow(int status) {
    RestoreConsole();
    std::_Exit(status);
}

void UseConsoleForMessages() {
    if (!isConsole(GetStdHandle(STD_ERROR_HANDLE)))
        return;
    const UINT old = GetConsoleOutputCP();
    if (old == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8))
        return;
    g_consoleCodePage = old;
    std::atexit(RestoreConsole);
}

void RestoreConsole() {
    if (g_consoleCodePage != 0)
        SetConsoleOutputCP(g_consoleCodePage);
    g_consoleCodePage = 0;
}

bool WriteConsoleUtf8(void* console, std::string_view bytes, std::string& carry) {
    std::string text = std::move(carry);
    text.append(bytes);
    carry.clear();
    // Keeps back a lead byte whose continuation bytes have not come yet.
    std::size_t end = text.size();
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back)
            end = text.size() - back;
        break;
    }
    carry.assign(text, end, std::string::npos);
    if (end == 0)
        return true;
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(end), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<std::size_t>(size));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(end), wide.data(), size);
    const wchar_t* at = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, at, left, &written, nullptr) || written == 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

void Output::writeAll(std::string_view bytes) {
    static const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    static const bool console = isConsole(out);
    static std::string carry;
    if (console) {
        if (!WriteConsoleUtf8(out, bytes, carry))
            WriteFailed();
        return;
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(out, bytes.data(), chunk, &written, nullptr) || written == 0)
            WriteFailed();
        bytes.remove_prefix(written);
    }
}

} // namespace quenlith::cli
