// Starts a window program and reports, in one line, the time from
// CreateProcess until its window is shown and painted (a visible window of
// the process that answers a sent message and has nothing left to paint,
// in it or its controls) in microseconds, then its working set in KiB, and
// its exit status after WM_CLOSE to that window.
// Usage: measure PROGRAM.exe
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT r;
    // The program's own windows of no size (a taskbar owner) are skipped.
    if (owner == search.process && IsWindowVisible(window) && GetWindowRect(window, &r) &&
        r.right - r.left > 1) {
        search.window = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findUnpainted(HWND child, LPARAM unpainted) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(unpainted) = true;
        return FALSE;
    }
    return TRUE;
}

bool painted(HWND window) {
    DWORD_PTR unused = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &unused))
        return false;
    bool unpainted = GetUpdateRect(window, nullptr, FALSE) != 0;
    if (!unpainted)
        EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure PROGRAM.exe\n");
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 1;
    const auto elapsed = [&] {
        QueryPerformanceCounter(&now);
        return (now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
    };
    Search search{process.dwProcessId, nullptr};
    long long micros = -1;
    while (elapsed() < 30000000) {
        if (!search.window)
            EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        if (search.window && painted(search.window)) {
            micros = elapsed();
            break;
        }
        Sleep(1);
    }
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    if (search.window)
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 1);
    std::printf("%lld %llu %lu\n", micros,
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024), status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
