// Top-level windows destroyed by another program. On X11 any client may
// destroy any window (a crashing window manager, xdotool windowclose, xkill
// -id); Qt is not told and goes on as if the window were there, so a modal
// box destroyed that way would block the window beneath it for good.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <unordered_set>

class QWidget;

namespace quenlith::platform::qt {

// Reports each of this program's top-level widgets whose X11 window another
// client destroyed, once the event that says so has been handled, and
// silences the errors Qt's later requests for that window bring back.
// Install it with QCoreApplication::installNativeEventFilter; it does
// nothing on other platforms.
class OutsideDestructionFilter : public QAbstractNativeEventFilter {
public:
    using Handler = std::function<void(QWidget* window)>;

    explicit OutsideDestructionFilter(Handler handler);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Handler m_handler;
    std::unordered_set<std::uint32_t> m_gone;
};

} // namespace quenlith::platform::qt
