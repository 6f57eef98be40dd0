// Reads the running window from inside the same Wine, as another Windows
// program would: the form's fields, status line, focus, selection and
// layout, the box over it, the taskbar's window, and the clipboard's three
// formats. The end-to-end test types the keys with xdotool and asks this
// program what they did. Prints UTF-8 lines "name=value".
//
//   driver state        the form, its controls and any box over it
//   driver clipboard    CF_UNICODETEXT, CF_TEXT (hex, with its zero byte), CF_LOCALE
//   driver decimal SEP  sets the user's decimal separator and announces it
//   driver resources EXE  the program's version, manifest and icon
//   driver hold MS      keeps the clipboard open for MS milliseconds
#include "resource.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

std::string utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    std::string out(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(),
                                                                 static_cast<int>(text.size()),
                                                                 nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                        static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

// Another process's window text: WM_GETTEXT is carried across processes.
std::wstring textOf(HWND window) {
    wchar_t buffer[4096] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return L"<no answer>";
    return std::wstring(buffer, copied);
}

std::wstring classOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Appends `item` to a list joined with `separator`.
void join(std::string& list, char separator, const std::string& item) {
    if (!list.empty())
        list += separator;
    list += item;
}

void line(const char* name, const std::string& value) {
    std::printf("%s=%s\n", name, value.c_str());
}

struct Windows {
    HWND form = nullptr;
    HWND box = nullptr;
    std::string taskbar; // titles of the visible unowned windows, the taskbar's buttons
};

BOOL CALLBACK visit(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<Windows*>(data);
    if (classOf(window) == L"#32770") {
        if (GetDlgItem(window, IDC_STUBAR))
            found.form = window;
        else if (IsWindowVisible(window))
            found.box = window;
    }
    if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER) &&
        !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        const std::string title = utf8(textOf(window));
        if (!title.empty())
            join(found.taskbar, '|', title);
    }
    return TRUE;
}

int state() {
    Windows found;
    EnumWindows(visit, reinterpret_cast<LPARAM>(&found));
    if (!found.form) {
        line("form", "none");
        return 1;
    }
    HWND form = found.form;
    line("form", "shown");
    line("caption", utf8(textOf(form)));
    line("taskbar", found.taskbar);
    HWND amount = GetDlgItem(form, IDC_EDTN);
    HWND result = GetDlgItem(form, IDC_EDTC);
    line("amount", utf8(textOf(amount)));
    line("result", utf8(textOf(result)));
    line("status", utf8(textOf(GetDlgItem(form, IDC_STUBAR))));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    const HWND focus = thread.hwndFocus;
    line("focus", focus == amount   ? "amount"
                  : focus == result ? "result"
                  : focus           ? std::to_string(GetDlgCtrlID(focus))
                                    : "none");
    // EM_GETSEL with no pointers answers across processes.
    for (const auto& [name, edit] :
         {std::pair{"amount.selected", amount}, {"result.selected", result}}) {
        const auto selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
        const auto length = static_cast<DWORD>(textOf(edit).size());
        line(name, LOWORD(selection) == 0 && HIWORD(selection) == length && length > 0 ? "all"
                   : LOWORD(selection) == HIWORD(selection)                            ? "none"
                                                                                       : "part");
    }
    line("amount.limit", std::to_string(SendMessageW(amount, EM_GETLIMITTEXT, 0, 0)));
    // Places in the client area, in pixels.
    for (const int id : {IDC_LBLN, IDC_EDTN, IDC_LBLC, IDC_EDTC, IDC_BTNCHANGE, IDC_BTNEXIT,
                         IDC_STUBAR, IDC_BTNCLEAR, IDC_BTNCOPY}) {
        HWND control = GetDlgItem(form, id);
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        char place[96];
        std::snprintf(place, sizeof place, "%ld,%ld,%ld,%ld %s", r.left, r.top, r.right - r.left,
                      r.bottom - r.top, utf8(textOf(control)).c_str());
        line(("control." + std::to_string(id)).c_str(), place);
    }
    RECT client;
    GetClientRect(form, &client);
    line("client", std::to_string(client.right) + "x" + std::to_string(client.bottom));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    line("maximize", style & WS_MAXIMIZEBOX ? "yes" : "no");
    line("sizable", style & WS_THICKFRAME ? "yes" : "no");
    if (found.box) {
        line("box.caption", utf8(textOf(found.box)));
        line("box.text", utf8(textOf(GetDlgItem(found.box, 0xFFFF))));
        line("box.owner", GetWindow(found.box, GW_OWNER) == form ? "form" : "other");
        line("form.enabled", IsWindowEnabled(form) ? "yes" : "no");
        std::string buttons;
        for (HWND child = GetWindow(found.box, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            if (classOf(child) == L"Button")
                join(buttons, '|', utf8(textOf(child)));
        line("box.buttons", buttons);
        // Whether the box shows an icon; which one cannot be told from
        // another process, whose icon handles are its own.
        std::string icon = "none";
        for (HWND child = GetWindow(found.box, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (classOf(child) != L"Static" ||
                (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
                continue;
            const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            icon = shown ? "shown" : "none";
        }
        line("box.icon", icon);
    } else {
        line("box.caption", "");
    }
    return 0;
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    std::string out;
    char two[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        out += two;
    }
    return out;
}

int clipboard() {
    for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
        if (attempt == 50)
            return 1;
        Sleep(20);
    }
    std::string formats;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
        join(formats, ',', std::to_string(format));
    line("formats", formats);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        line("unicode", utf8(static_cast<const wchar_t*>(GlobalLock(data))));
        GlobalUnlock(data);
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(data));
        const std::size_t size = GlobalSize(data);
        std::size_t end = 0;
        while (end < size && bytes[end] != 0)
            ++end;
        // Up to and with the zero byte, when there is one.
        line("text", hex(bytes, end < size ? end + 1 : end));
        GlobalUnlock(data);
    }
    if (HANDLE data = GetClipboardData(CF_LOCALE)) {
        char id[16];
        std::snprintf(id, sizeof id, "%04lx", *static_cast<const DWORD*>(GlobalLock(data)));
        line("locale", id);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return 0;
}

// Keeps the clipboard open for `milliseconds`, as a program that holds it
// does, so that the window cannot open it; says "held" once it has it.
int hold(const wchar_t* milliseconds) {
    if (!OpenClipboard(nullptr))
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(milliseconds, nullptr, 10)));
    CloseClipboard();
    return 0;
}

// What a program carries for Windows: its version, its manifest's
// requests and its icon.
int resources(const wchar_t* program) {
    DWORD unused = 0;
    std::string info(GetFileVersionInfoSizeW(program, &unused), '\0');
    if (info.empty() ||
        !GetFileVersionInfoW(program, 0, static_cast<DWORD>(info.size()), info.data()))
        return 1;
    const wchar_t* value = nullptr;
    UINT size = 0;
    for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"OriginalFilename"}) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (VerQueryValueW(info.data(), path.c_str(),
                           reinterpret_cast<void**>(const_cast<wchar_t**>(&value)), &size))
            line(utf8(name).c_str(), utf8(value));
    }
    HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return 1;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
        const std::string manifest(text, SizeofResource(module, found));
        for (const char* want : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0",
                                 "PerMonitorV2", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
            line(want, manifest.find(want) != std::string::npos ? "yes" : "no");
    }
    line("icon", FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) ? "yes" : "no");
    FreeLibrary(module);
    return 0;
}

int decimal(const wchar_t* separator) {
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator))
        return 1;
    DWORD_PTR unused = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 2000, &unused);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Bytes out as they are: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    int status = 2;
    if (command == L"state")
        status = state();
    else if (command == L"clipboard")
        status = clipboard();
    else if (command == L"hold" && argc > 2)
        status = hold(argv[2]);
    else if (command == L"resources" && argc > 2)
        status = resources(argv[2]);
    else if (command == L"decimal" && argc > 2)
        status = decimal(argv[2]);
    else
        std::fprintf(
            stderr,
            "usage: driver state | clipboard | decimal SEPARATOR | resources PROGRAM | hold MS\n");
    std::fflush(stdout);
    return status;
}
