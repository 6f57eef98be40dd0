// Quenlith on Windows: type an amount, press Enter, and its capital-numeral
// text is shown, selected and on the clipboard.
#include "form_main.h"
#include "information.h"
#include "resource.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr wchar_t kApplicationClass[] = L"QuenlithApplication";

// The application's own window: titled "Quenlith", of no size, it is the
// window the taskbar shows a button for, while the form it owns keeps its
// longer caption. Activated from the taskbar, it hands on to the form.
LRESULT CALLBACK applicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using quenlith::FormMain;
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && FormMain && FormMain->Handle() &&
            IsWindowEnabled(FormMain->Handle())) {
            SetActiveWindow(FormMain->Handle());
            return 0;
        }
        break;
    case WM_CLOSE:
        if (FormMain && FormMain->Handle())
            SendMessageW(FormMain->Handle(), WM_CLOSE, 0, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createApplicationWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = applicationProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_QUENLITH));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    return CreateWindowExW(0, kApplicationClass, L"Quenlith",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, x,
                           y, 0, 0, nullptr, nullptr, instance, nullptr);
}

// --version answers on standard output and ends the program before any
// window is made, as the Linux window does; the installer's shortcut is
// checked this way.
bool answeredVersion(PWSTR commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return false;
    bool asked = false;
    // CommandLineToArgvW("") gives the program's own path: only a real
    // argument counts.
    if (commandLine && *commandLine)
        for (int i = 0; i < count; ++i)
            asked = asked || lstrcmpW(arguments[i], L"--version") == 0 ||
                    lstrcmpW(arguments[i], L"-v") == 0;
    LocalFree(arguments);
    if (!asked)
        return false;
    constexpr char kVersion[] = "quenlith " QUENLITH_VERSION "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kVersion, sizeof kVersion - 1, &written, nullptr);
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    if (answeredVersion(commandLine))
        return 0;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    HWND application = createApplicationWindow(instance);
    if (!application)
        return 1;
    quenlith::platform::SetInformationBox([](std::string_view message) {
        MessageBoxW(quenlith::FormMain ? quenlith::FormMain->Handle() : nullptr,
                    quenlith::Wide(message).c_str(), L"Information",
                    MB_OK | MB_ICONINFORMATION | MB_APPLMODAL);
    });
    int status = 0;
    try {
        quenlith::TFormMain form(application);
        HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_QUENLITH));
        SendMessageW(form.Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(form.Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        ShowWindow(application, SW_SHOWNOACTIVATE);
        ShowWindow(form.Handle(), SW_SHOW);
        SetForegroundWindow(form.Handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (form.Handle() && form.IsDialogMessage(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = static_cast<int>(message.wParam);
    } catch (const std::exception& e) {
        quenlith::ShowException(nullptr, e.what());
        status = 1;
    }
    DestroyWindow(application);
    return status;
}
