// Starts a window program and reports, in one line, the time from
// CreateProcess until its message loop first waits with nothing left to do
// (WaitForInputIdle: the window has been created, shown and painted) in
// microseconds, and then its working set and private bytes in KiB. Ends
// the program with WM_CLOSE to its windows.
// Usage: measure PROGRAM.exe
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK closeWindow(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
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
    LARGE_INTEGER idle;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 1;
    const DWORD waited = WaitForInputIdle(process.hProcess, 30000);
    QueryPerformanceCounter(&idle);
    // Let the first paint's messages settle before the memory is read.
    Sleep(200);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof memory);
    EnumWindows(closeWindow, static_cast<LPARAM>(process.dwProcessId));
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 1);
    const long long micros = (idle.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart;
    std::printf("%lld %llu %llu %lu\n", waited == 0 ? micros : -1,
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
                static_cast<unsigned long long>(memory.PrivateUsage / 1024), status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
