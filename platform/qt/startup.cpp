#include "startup.h"

#include "display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quenlith::platform::qt {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct Held {
    std::string program;
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
};

Held& held() {
    static Held instance;
    return instance;
}

void failLine(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Held& state = held();
    if (type != QtFatalMsg) {
        state.messages.push_back({type, QByteArray(context.category), text});
        return;
    }
    // Qt's xcb plugin names the display it could not reach; any other fatal
    // message at this stage means no platform plugin could start.
    static const QString kUnreachable = QStringLiteral("could not connect to display");
    QString pluginReason;
    for (const HeldMessage& message : state.messages) {
        if (message.text.startsWith(kUnreachable)) {
            const QString display = message.text.mid(kUnreachable.size()).trimmed();
            failLine(UnreachableDisplayMessage(state.program, display.toStdString()));
        }
        if (message.category == "qt.qpa.plugin" && pluginReason.isEmpty())
            pluginReason = message.text;
    }
    failLine(NoPlatformPluginMessage(state.program, pluginReason.toStdString()));
}

} // namespace

StartupGuard::StartupGuard(std::string program) {
    held().program = std::move(program);
    held().previous = qInstallMessageHandler(holdBack);
}

StartupGuard::~StartupGuard() {
    Held& state = held();
    qInstallMessageHandler(state.previous);
    for (const HeldMessage& message : state.messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    state.messages.clear();
}

} // namespace quenlith::platform::qt
