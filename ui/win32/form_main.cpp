#include "form_main.h"

#include "error_text.h"
#include "form_layout.h"
#include "resource.h"
#include <quenlith/amount_field.h>
#include <quenlith/amount_text.h>
#include <quenlith/messages.h>
#include <quenlith/sheet_amount.h>

#include <commctrl.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace quenlith {

TFormMain* FormMain = nullptr;

namespace {

using ui::Field;

// The clipboard's text for programs that read the old format: code page
// 936 whatever the system's own, as the window has always put there.
constexpr UINT kTextCodePage = 936;
constexpr LCID kChineseSimplified =
    MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

class Clipboard {
public:
    explicit Clipboard(HWND owner) {
        if (!OpenClipboard(owner))
            throw std::runtime_error(texts::kCannotOpenClipboard);
    }
    ~Clipboard() { CloseClipboard(); }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    void put(UINT format, const void* data, std::size_t bytes) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* at = memory ? GlobalLock(memory) : nullptr;
        if (!at) {
            if (memory)
                GlobalFree(memory);
            throw std::runtime_error(texts::kCannotOpenClipboard);
        }
        std::memcpy(at, data, bytes);
        GlobalUnlock(memory);
        // On success the clipboard owns the memory.
        if (!SetClipboardData(format, memory)) {
            GlobalFree(memory);
            throw std::runtime_error(texts::kCannotOpenClipboard);
        }
    }
};

class Win32FormView final : public ui::FormView {
public:
    explicit Win32FormView(TFormMain& form) : m_form(form) {}

    std::string Text(Field field) const override { return Utf8(windowText(edit(field))); }
    void SetText(Field field, std::string_view text) override {
        SetWindowTextW(edit(field), Wide(text).c_str());
    }
    void Focus(Field field) override {
        // Through the dialog manager, which keeps the buttons' default
        // frames and the focus it restores on activation in step.
        SendMessageW(m_form.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit(field)), TRUE);
    }
    void SelectAll(Field field) override { SendMessageW(edit(field), EM_SETSEL, 0, -1); }
    void Click(ui::Button button) override {
        HWND control = button == ui::Button::Change ? m_form.BtnChange : m_form.BtnClear;
        SendMessageW(m_form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
    }
    std::string StatusText() const override { return Utf8(windowText(m_form.StuBar)); }
    void SetStatusText(std::string_view text) override {
        // The line shows what it shows: a write of the same text does not
        // repaint it.
        const std::wstring wide = Wide(text);
        if (windowText(m_form.StuBar) != wide)
            SendMessageW(m_form.StuBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    void ClearClipboard() override {
        Clipboard clipboard(m_form.Handle());
        EmptyClipboard();
    }
    void PutOnClipboard(std::string_view text) override {
        const std::wstring wide = Wide(text);
        Clipboard clipboard(m_form.Handle());
        EmptyClipboard();
        clipboard.put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        // With its zero byte: -1 converts the terminator too.
        const int bytes =
            WideCharToMultiByte(kTextCodePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(kTextCodePage, 0, wide.c_str(), -1, narrow.data(), bytes, nullptr,
                            nullptr);
        clipboard.put(CF_TEXT, narrow.data(), narrow.size());
        const LCID locale = kChineseSimplified;
        clipboard.put(CF_LOCALE, &locale, sizeof locale);
    }
    char DecimalSeparator() const override { return m_form.DecimalSeparator(); }
    void CloseMainForm() override { SendMessageW(FormMain->Handle(), WM_CLOSE, 0, 0); }

private:
    HWND edit(Field field) const { return field == Field::Amount ? m_form.EdtN : m_form.EdtC; }

    TFormMain& m_form;
};

// The byte a key-press handler sees for a typed character: 13 for Enter,
// 8 for Backspace, 27 for Esc, the character for ASCII, 0x80 beyond.
char keyByte(WPARAM character) {
    return character < 0x80 ? static_cast<char>(character) : static_cast<char>(0x80);
}

} // namespace

std::wstring Wide(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

void ShowException(HWND owner, std::string_view message) {
    MessageBoxW(owner, Wide(platform::ErrorBoxText(message)).c_str(), L"Quenlith",
                MB_OK | MB_ICONSTOP);
}

TFormMain::TFormMain(HWND application) : m_view(new Win32FormView(*this)) {
    FormMain = this;
    m_handle = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_FORMMAIN),
                                  application, dialogProc, reinterpret_cast<LPARAM>(this));
    if (!m_handle)
        throw std::runtime_error("Cannot create the window");
}

TFormMain::~TFormMain() {
    if (m_handle)
        DestroyWindow(m_handle);
    if (m_font)
        DeleteObject(m_font);
    if (FormMain == this)
        FormMain = nullptr;
}

template <class Command> void TFormMain::run(Command&& command) noexcept {
    try {
        command();
    } catch (const std::exception& e) {
        ShowException(m_handle, e.what());
    } catch (...) {
        ShowException(m_handle, "Unknown exception");
    }
}

void TFormMain::BtnExitClick() {
    run([this] { ui::Exit(*m_view); });
}

void TFormMain::BtnChangeClick() {
    run([this] { ui::Convert(*m_view); });
}

void TFormMain::BtnClearClick() {
    run([this] { ui::Clear(*m_view); });
}

void TFormMain::EdtNKeyPress(char& key) {
    ui::AmountKeyPress(*m_view, key);
}

void TFormMain::EdtCKeyPress(char& key) {
    ui::ResultKeyPress(*m_view, key);
}

void TFormMain::BtnCopyClick() {
    run([this] { ui::Copy(*m_view); });
}

bool TFormMain::IsDialogMessage(MSG& message) {
    return clickByAccessKey(message) || ::IsDialogMessageW(m_handle, &message) != 0;
}

bool TFormMain::clickByAccessKey(const MSG& message) {
    // The dialog manager would also move the focus to the button, and the
    // commands decide where the focus goes.
    if (message.message != WM_SYSCHAR ||
        (message.hwnd != m_handle && !IsChild(m_handle, message.hwnd)))
        return false;
    const auto upper = [](WPARAM c) { return CharUpperW(reinterpret_cast<LPWSTR>(c)); };
    for (HWND button : {BtnChange, BtnExit, BtnClear, BtnCopy}) {
        const std::wstring text = windowText(button);
        const std::size_t mark = text.find(L'&');
        if (mark != std::wstring::npos && mark + 1 < text.size() &&
            upper(text[mark + 1]) == upper(message.wParam)) {
            SendMessageW(m_handle, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return true;
        }
    }
    return false;
}

void TFormMain::bindControls() {
    LblN = GetDlgItem(m_handle, IDC_LBLN);
    EdtN = GetDlgItem(m_handle, IDC_EDTN);
    LblC = GetDlgItem(m_handle, IDC_LBLC);
    EdtC = GetDlgItem(m_handle, IDC_EDTC);
    BtnChange = GetDlgItem(m_handle, IDC_BTNCHANGE);
    BtnExit = GetDlgItem(m_handle, IDC_BTNEXIT);
    StuBar = GetDlgItem(m_handle, IDC_STUBAR);
    BtnClear = GetDlgItem(m_handle, IDC_BTNCLEAR);
    BtnCopy = GetDlgItem(m_handle, IDC_BTNCOPY);
}

void TFormMain::layOut(UINT dpi) {
    m_dpi = dpi;
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
    // 8 points at any resolution: the font grows with the layout instead
    // of the system stretching a bitmap of the window.
    HFONT font = CreateFontW(-MulDiv(8, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg");
    for (const FormControl& control : kFormControls) {
        HWND window = GetDlgItem(m_handle, control.id);
        // The status line keeps the system's status-bar font.
        if (control.id != IDC_STUBAR)
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        MoveWindow(window, scaled(control.left), scaled(control.top), scaled(control.width),
                   scaled(control.height), TRUE);
    }
    if (m_font)
        DeleteObject(m_font);
    m_font = font;
    RECT frame{0, 0, scaled(kFormWidth), scaled(kFormHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(m_handle, GWL_EXSTYLE)),
                             dpi);
    SetWindowPos(m_handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

void TFormMain::readDecimalSeparator() {
    wchar_t separator[8] = {};
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8))
        separator[0] = L'\0';
    m_decimalSeparator = DecimalSeparatorFrom(Utf8(separator));
}

void TFormMain::paste(HWND edit) {
    std::wstring text;
    if (!OpenClipboard(m_handle))
        return; // nothing to paste now; the field stays as it is
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // The amount field takes a form the tool reads (1,234.56 from a
    // formatted cell, ¥1,234.56) as its plain amount; the result field
    // takes the first line as it is.
    const std::string pasted = Utf8(text);
    const std::wstring line = Wide(edit == EdtN ? PasteAmount(pasted, m_decimalSeparator)
                                                : std::string(PasteLine(pasted)));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::size_t kept = static_cast<std::size_t>(GetWindowTextLengthW(edit)) - (end - start);
    const std::size_t room = edit == EdtN ? kAmountFieldMaxChars : kResultFieldMaxChars;
    if (!FitsField(kept, line.size(), room)) {
        ui::PasteRefused(*m_view, edit == EdtN ? Field::Amount : Field::Result);
        return;
    }
    if (line.empty() && start == end)
        return;
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

LRESULT CALLBACK TFormMain::editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
    auto* form = reinterpret_cast<TFormMain*>(data);
    switch (message) {
    case WM_GETDLGCODE:
        // Enter belongs to the field's key-press handler, not to the
        // dialog manager's default button (the form has none).
        if (wParam == VK_RETURN)
            return DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
        break;
    case WM_CHAR: {
        char key = keyByte(wParam);
        if (edit == form->EdtN)
            form->EdtNKeyPress(key);
        else
            form->EdtCKeyPress(key);
        if (key == 0)
            return 0;
        // Enter has done its work; an edit box of one line only beeps at it.
        if (wParam == L'\r')
            return 0;
        break;
    }
    case WM_PASTE:
        form->paste(edit);
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, editProc, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

INT_PTR CALLBACK TFormMain::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* form = reinterpret_cast<TFormMain*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        form->m_handle = dialog;
    }
    auto* form = reinterpret_cast<TFormMain*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return form ? form->handle(message, wParam, lParam) : FALSE;
}

INT_PTR TFormMain::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        bindControls();
        SetWindowTextW(m_handle, Wide(kFormCaption).c_str());
        for (const FormControl& control : kFormControls)
            if (control.text[0] != '\0')
                SetWindowTextW(GetDlgItem(m_handle, control.id), Wide(control.text).c_str());
        SendMessageW(EdtN, EM_SETLIMITTEXT, kAmountFieldMaxChars, 0);
        SendMessageW(EdtC, EM_SETLIMITTEXT, kResultFieldMaxChars, 0);
        for (HWND edit : {EdtN, EdtC})
            SetWindowSubclass(edit, editProc, 0, reinterpret_cast<DWORD_PTR>(this));
        int parts[] = {-1};
        SendMessageW(StuBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
        m_view->SetStatusText(texts::kReminder);
        readDecimalSeparator();
        layOut(GetDpiForWindow(m_handle));
        // Centred on the screen it opens on.
        RECT frame;
        GetWindowRect(m_handle, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(m_handle, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& area = monitor.rcWork;
        SetWindowPos(m_handle, nullptr,
                     area.left + (area.right - area.left - (frame.right - frame.left)) / 2,
                     area.top + (area.bottom - area.top - (frame.bottom - frame.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Access keys underlined from the start, not only once Alt is down.
        SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
        SetFocus(EdtN);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_BTNCHANGE:
            BtnChangeClick();
            return TRUE;
        case IDC_BTNEXIT:
            BtnExitClick();
            return TRUE;
        case IDC_BTNCLEAR:
            BtnClearClick();
            return TRUE;
        case IDC_BTNCOPY:
            BtnCopyClick();
            return TRUE;
        default:
            // IDOK and IDCANCEL: Enter and Esc mean nothing window-wide.
            return TRUE;
        }
    case WM_CTLCOLORSTATIC: {
        const auto control = reinterpret_cast<HWND>(lParam);
        if (control != LblN && control != LblC)
            return FALSE;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(128, 0, 0)); // clMaroon
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETTINGCHANGE:
        if (lParam && std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) == L"intl")
            readDecimalSeparator();
        return FALSE;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_handle, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(HIWORD(wParam));
        return TRUE;
    }
    case WM_SYSCOMMAND:
        // Minimised with the taskbar's window, which hides the form with it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(GetWindow(m_handle, GW_OWNER), SW_MINIMIZE);
            SetWindowLongPtrW(m_handle, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(m_handle);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    case WM_NCDESTROY:
        m_handle = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace quenlith
