#include "application.h"

#include "platform/amount_text.h"
#include "platform/error_text.h"
#include "platform/qt/fonts.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <exception>

namespace quenlith::platform::qt {

namespace {

void showErrorBox(const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.exec();
}

// Benchmarks of the start-up set QUENLITH_EXIT_AFTER_FIRST_PAINT: the program
// then ends as soon as its main form has painted once.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_separatorSource([] { return QLocale::system().decimalPoint(); }),
      m_errorBox(showErrorBox) {
    InstallFontSubstitutes();
    readDecimalSeparator();
}

TApplication::~TApplication() = default;

TApplication* TApplication::instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::setTitle(const QString& title) {
    m_title = title;
    setApplicationName(title);
    setDesktopFileName(QStringLiteral("quenlith"));
}

int TApplication::Run() {
    if (!m_mainForm)
        return 0;
    if (qEnvironmentVariableIsSet("QUENLITH_EXIT_AFTER_FIRST_PAINT"))
        m_mainForm->installEventFilter(new ExitAfterFirstPaint(this));
    CentreOnScreen(m_mainForm.get());
    m_mainForm->show();
    return exec();
}

void TApplication::setSeparatorSource(SeparatorSource source) {
    m_separatorSource = std::move(source);
    readDecimalSeparator();
}

void TApplication::readDecimalSeparator() {
    m_decimalSeparator = DecimalSeparatorFrom(m_separatorSource().toStdString());
}

void TApplication::ShowException(std::string_view message) {
    const std::string text = ErrorBoxText(message);
    m_errorBox(m_title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TApplication::ErrorBox TApplication::setErrorBox(ErrorBox box) {
    return std::exchange(m_errorBox, std::move(box));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // A handler's exception ends that handler only; the program goes on
    // waiting for input.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
    return false;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    return QApplication::event(event);
}

void CentreOnScreen(QWidget* widget) {
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = widget->frameGeometry();
    const QRect area = screen->availableGeometry();
    widget->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

} // namespace quenlith::platform::qt
