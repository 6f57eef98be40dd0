#include "outside_destruction.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#ifdef QUENLITH_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace quenlith::platform::qt {

OutsideDestructionFilter::OutsideDestructionFilter(Handler handler)
    : m_handler(std::move(handler)) {}

bool OutsideDestructionFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                                 qintptr* /*result*/) {
#ifdef QUENLITH_HAS_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & ~0x80;
    if (type == 0) {
        // Qt still unmaps, draws into and finally destroys the window it
        // believes in; the server's answer that it is gone is expected.
        const auto* error = static_cast<const xcb_generic_error_t*>(message);
        return m_gone.count(error->resource_id) != 0;
    }
    if (type != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // A window that Qt destroyed itself no longer belongs to its widget
    // when the notice arrives, so only a destruction from outside matches.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->internalWinId() != destroyed->window)
            continue;
        m_gone.insert(destroyed->window);
        // Closing windows from inside Qt's reading of X events could start
        // another event loop there; the handler runs once it is done.
        QMetaObject::invokeMethod(
            qApp,
            [handler = m_handler, window = QPointer<QWidget>(widget)] {
                if (window)
                    handler(window);
            },
            Qt::QueuedConnection);
        break;
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}

} // namespace quenlith::platform::qt
