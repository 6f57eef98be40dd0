// The application object: title, the main form, the message loop, the
// decimal separator of the user's locale, and the last-resort error box for
// an exception that escapes an event handler.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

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

    // Shows the main form centred on its screen and runs the message loop
    // until the main form closes; returns the loop's exit code.
    int Run();

    // The one-byte decimal separator of the user's locale, read at start
    // and again when the locale changes.
    char decimalSeparator() const { return m_decimalSeparator; }
    // Replaces where the locale's separator is read from, and reads it.
    void setSeparatorSource(SeparatorSource source);

    // Shows an exception's message as the platform's error box would.
    void ShowException(std::string_view message);
    ErrorBox setErrorBox(ErrorBox box);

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
};

// Centres `widget` on the screen it is on (or the primary screen).
void CentreOnScreen(QWidget* widget);

} // namespace quenlith::platform::qt
