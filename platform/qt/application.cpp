/*
 * Implements the application object. The constructor installs font substitutes and Qt
 * translations, fixes the layout left to right, reads the locale's decimal separator and, on X11,
 * installs a filter that reports windows destroyed by other programs. Run shows and centres the
 * main form, runs the loop and, if asked, hands the clipboard to a keeper. An exception that
 * escapes event delivery reaches HandleException, which shows it through the replaceable error
 * box, or on standard error when there is no TApplication.
 */
#include "application.h"

#include "clipboard_keeper.h"
#include "error_text.h"
#include "fonts.h"
#include "outside_destruction.h"
#include <quenlith/amount_text.h>

#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace quenlith::platform::qt {

namespace {

void showErrorBox(const QString& title, const QString& message) {
    QWidget* active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, active);
    box.exec();
    // The box's parent is the window that was active before the box opened, so the keyboard goes
    // back to that window.
    ReturnFocusTo(active);
}

// Benchmarks of the start-up set QUENLITH_EXIT_AFTER_FIRST_PAINT: the program
// then ends as soon as its main form has painted once.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The exit is queued with a zero-delay timer, so the current paint finishes before the
            // loop ends.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            // Removing the filter keeps later paints from queuing more exits.
            watched->removeEventFilter(this);
        }
        // Returning false lets the paint go on as usual.
        return false;
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_separatorSource([] { return QLocale::system().decimalPoint(); }),
      m_errorBox(showErrorBox) {
    InstallFontSubstitutes();
    LoadQtTranslations(QLocale::system());
    // Every text the program shows is Chinese: a right-to-left user's
    // language, which Qt's translations would otherwise impose, must not
    // mirror the window and its boxes. Set explicitly, it also outlasts
    // later translations.
    setLayoutDirection(Qt::LeftToRight);
    readDecimalSeparator();
    // Only the X11 platform gets the filter for windows destroyed from outside.
    if (platformName() == QLatin1String("xcb")) {
        m_outsideDestruction = std::make_unique<OutsideDestructionFilter>(
            [this](QWidget* window) { WindowDestroyedFromOutside(window); });
        installNativeEventFilter(m_outsideDestruction.get());
    }
}

TApplication::~TApplication() {
    // The filter is unregistered before its unique_ptr member is destroyed, while the QApplication
    // base still exists.
    if (m_outsideDestruction)
        removeNativeEventFilter(m_outsideDestruction.get());
}

TApplication* TApplication::instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::setTitle(const QString& title) {
    m_title = title;
    setApplicationName(title);
    setDesktopFileName(QStringLiteral("org.quenlith.Quenlith"));
}

int TApplication::Run() {
    // Without a created form the loop never runs, and the code is 0.
    if (!m_mainForm)
        return 0;
    if (qEnvironmentVariableIsSet("QUENLITH_EXIT_AFTER_FIRST_PAINT"))
        m_mainForm->installEventFilter(new ExitAfterFirstPaint(this));
    // Before the form is shown its frame may not include the window manager's decorations, so it
    // is centred again afterwards.
    CentreOnScreen(m_mainForm.get());
    m_mainForm->show();
    // Where the frame is known once shown, centre the whole window on it.
    CentreOnScreen(m_mainForm.get());
    const int code = exec();
    // The window is gone already; what remains is quick.
    if (m_keepsClipboard)
        KeepClipboardAfterExit();
    return code;
}

bool TApplication::LoadQtTranslations(const QLocale& locale) {
    // The old translator is removed first, so a failed load leaves none installed and returns
    // false.
    if (m_qtTranslator) {
        removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
    return true;
}

void TApplication::setSeparatorSource(SeparatorSource source) {
    m_separatorSource = std::move(source);
    readDecimalSeparator();
}

void TApplication::readDecimalSeparator() {
    m_decimalSeparator = DecimalSeparatorFrom(m_separatorSource().toStdString());
}

void TApplication::WindowDestroyedFromOutside(QWidget* window) {
    const auto closeWindow = [](QWidget* w) {
        // A box's exec() returns only through done(); close() may be refused.
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    };
    // A window other than the main form closes alone.
    if (window != m_mainForm.get()) {
        closeWindow(window);
        return;
    }
    // Other visible windows close first, so that a box's exec() returns before the main form goes.
    for (QWidget* other : topLevelWidgets())
        if (other != window && other->isVisible())
            closeWindow(other);
    window->close();
    // Also when a box's own event loop is running: every loop ends.
    QCoreApplication::exit(0);
}

void TApplication::ShowException(std::string_view message) {
    const std::string text = ErrorBoxText(message);
    m_errorBox(m_title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TApplication::ErrorBox TApplication::setErrorBox(ErrorBox box) {
    return std::exchange(m_errorBox, std::move(box));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
    }
    // After a caught exception the event counts as not handled.
    return false;
}

void HandleException() noexcept {
    auto show = [](std::string_view message) {
        if (TApplication* app = TApplication::instance())
            app->ShowException(message);
        else
            std::fprintf(stderr, "%s\n", ErrorBoxText(message).c_str());
    };
    try {
        // Rethrows the exception in flight to tell std::exception from anything else; called with
        // none in flight, the throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        show(e.what());
    } catch (...) {
        show("Unknown exception");
    }
}

bool TApplication::event(QEvent* event) {
    // The separator is re-read before the base class handles the locale change.
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    return QApplication::event(event);
}

void ReturnFocusTo(QWidget* window) {
    // A null or hidden window is left alone.
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
}

void CentreOnScreen(QWidget* widget) {
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the widget stays where it is.
    if (!screen)
        return;
    const QRect frame = widget->frameGeometry();
    const QRect area = screen->availableGeometry();
    // With an available area of 0,0 1920×1040 and a frame of 400×300, the widget moves to (760,
    // 370); the integer division drops any odd pixel.
    widget->move(area.x() + (area.width() - frame.width()) / 2,
                 area.y() + (area.height() - frame.height()) / 2);
}

} // namespace quenlith::platform::qt
