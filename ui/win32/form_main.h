// The program's one window on the Win32 API: the form of quenlith.rc, its
// controls, and the handlers its controls' events are bound to. The
// commands themselves are ui/commands.h, shared with the Qt window.
#pragma once

#include "commands.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace quenlith {

class TFormMain {
public:
    // Builds the form from its dialog resource, owned by `application` (the
    // window whose button the taskbar shows), centred on the screen.
    explicit TFormMain(HWND application);
    ~TFormMain();
    TFormMain(const TFormMain&) = delete;
    TFormMain& operator=(const TFormMain&) = delete;

    HWND Handle() const { return m_handle; }
    // Whether `message` was the form's keyboard navigation (Tab, access
    // keys), which the message loop must then not dispatch again.
    bool IsDialogMessage(MSG& message);

    // The controls, bound by their identifiers in quenlith.rc.
    HWND LblN = nullptr;
    HWND EdtN = nullptr;
    HWND LblC = nullptr;
    HWND EdtC = nullptr;
    HWND BtnChange = nullptr;
    HWND BtnExit = nullptr;
    HWND StuBar = nullptr;
    HWND BtnClear = nullptr;
    HWND BtnCopy = nullptr;

    void BtnExitClick();
    void BtnChangeClick();
    void BtnClearClick();
    void EdtNKeyPress(char& key);
    void EdtCKeyPress(char& key);
    void BtnCopyClick();

    // The user's decimal separator, read at start and on WM_SETTINGCHANGE
    // for "intl".
    char DecimalSeparator() const { return m_decimalSeparator; }

private:
    static INT_PTR CALLBACK dialogProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK editProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void bindControls();
    // Alt and a button's underlined letter: its click, with the focus
    // left where it is.
    bool clickByAccessKey(const MSG& message);
    void layOut(UINT dpi);
    void readDecimalSeparator();
    // Inserts the clipboard's text into `edit` by the paste rules of the
    // fields; a paste that does not fit inserts nothing and says so.
    void paste(HWND edit);
    template <class Command> void run(Command&& command) noexcept;

    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    UINT m_dpi = 96;
    char m_decimalSeparator = '.';
    std::unique_ptr<ui::FormView> m_view;
};

// The one instance, set when the program creates the window.
extern TFormMain* FormMain;

// Shows an exception's message as the platform's error box does: the stop
// icon, the title "Quenlith" as caption, a full stop appended.
void ShowException(HWND owner, std::string_view message);

// UTF-8 and UTF-16, as the core and Windows speak them.
std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

} // namespace quenlith
