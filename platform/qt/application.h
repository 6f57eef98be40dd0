// The application object: title, the main form, the message loop, the
// decimal separator of the user's locale, and the last-resort error box for
// an exception that escapes an event handler.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QTranslator;

namespace quenlith::platform::qt {
class OutsideDestructionFilter;
}

namespace quenlith::platform::qt {

class TApplication : public QApplication {
    Q_OBJECT

public:
    using ErrorBox = std::function<void(const QString& title, const QString& message)>;
    using SeparatorSource = std::function<QString()>;

    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The running application object, or null when it is not a TApplication.
    static TApplication* instance();

    // Names the program's taskbar button and captions the error box.
    void setTitle(const QString& title);
    QString title() const { return m_title; }

    // Creates the form, stores it in `global`; the first one becomes the
    // main form, which the application owns and Run() shows.
    template <class Form> void CreateForm(Form*& global) {
        auto form = std::make_unique<Form>();
        global = form.get();
        if (!m_mainForm)
            m_mainForm = std::move(form);
        else
            form.release()->setAttribute(Qt::WA_DeleteOnClose);
    }

    // The main form, once created.
    QWidget* MainForm() const { return m_mainForm.get(); }

    // Shows the main form centred on its screen and runs the message loop
    // until the main form closes; returns the loop's exit code.
    int Run();

    // Whether Run() hands the clipboard to a keeper process at the end
    // (see clipboard_keeper.h); only a program whose main() answers the
    // keeper's argument may ask for it. Off by default.
    void setKeepsClipboardAfterExit(bool keeps) { m_keepsClipboard = keeps; }

    // The one-byte decimal separator of the user's locale, read at start
    // and again when the locale changes.
    char decimalSeparator() const { return m_decimalSeparator; }
    // Replaces where the locale's separator is read from, and reads it.
    void setSeparatorSource(SeparatorSource source);

    // Loads Qt's own translations (the edit boxes' context menus, the
    // buttons of standard boxes) for `locale`; returns whether any were
    // found. The constructor loads them for the user's locale.
    bool LoadQtTranslations(const QLocale& locale);

    // A window of the program that another program destroyed counts as
    // closed: a box returns as if closed by its button, the main form ends
    // the program (closing any box over it). Called by the native event
    // filter that the constructor installs on X11; tests call it directly.
    void WindowDestroyedFromOutside(QWidget* window);

    // Shows an exception's message as the platform's error box would.
    void ShowException(std::string_view message);
    ErrorBox setErrorBox(ErrorBox box);

    // The last resort for an exception that a command did not catch (see
    // RunCommand): it has already unwound through Qt's frames, which Qt
    // does not support, so commands catch their own.
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void readDecimalSeparator();

    QString m_title;
    std::unique_ptr<QWidget> m_mainForm;
    char m_decimalSeparator = '.';
    SeparatorSource m_separatorSource;
    ErrorBox m_errorBox;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<OutsideDestructionFilter> m_outsideDestruction;
    bool m_keepsClipboard = false;
};

// Shows the exception being handled in the application's error box (on
// standard error without an application); call it from a catch block.
void HandleException() noexcept;

// Runs a window command: an exception that leaves `command` ends the
// command at that step and is shown by HandleException, before it can
// reach Qt's signal and event frames. The program goes on.
template <class Command> void RunCommand(Command&& command) noexcept {
    try {
        command();
    } catch (...) {
        HandleException();
    }
}

// Gives the keyboard back to `window` after a box of its own has closed:
// without a window manager nobody else does, and the focus would stay on
// the desktop.
void ReturnFocusTo(QWidget* window);

// Centres `widget` on the screen it is on (or the primary screen).
void CentreOnScreen(QWidget* widget);

} // namespace quenlith::platform::qt
