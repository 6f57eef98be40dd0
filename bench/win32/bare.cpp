// The baseline for quenlith.exe: a bare Win32 window with the same nine
// controls at the same places, texts and font, and the same manifest, that
// does nothing when they are used. What quenlith.exe costs beyond it is
// its form resource, its commands and the core.
#include "form_layout.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring wide(const char* text) {
    std::wstring out(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), static_cast<int>(out.size()));
    out.pop_back();
    return out;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, quenlith::kFormWidth, quenlith::kFormHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BareWindow", wide(quenlith::kFormCaption).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    HFONT font = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg");
    for (const quenlith::FormControl& control : quenlith::kFormControls) {
        const wchar_t* windowClassName = L"STATIC";
        DWORD controlStyle = WS_CHILD | WS_VISIBLE;
        if (control.id == IDC_EDTN || control.id == IDC_EDTC) {
            windowClassName = L"EDIT";
            controlStyle |= WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        } else if (control.id == IDC_STUBAR) {
            windowClassName = STATUSCLASSNAMEW;
            controlStyle |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
        } else if (control.id != IDC_LBLN && control.id != IDC_LBLC) {
            windowClassName = L"BUTTON";
            controlStyle |= WS_TABSTOP | BS_PUSHBUTTON;
        }
        HWND child = CreateWindowExW(
            0, windowClassName, wide(control.text).c_str(), controlStyle, control.left, control.top,
            control.width, control.height, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
        if (control.id != IDC_STUBAR)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
