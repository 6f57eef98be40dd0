#include "clipboard_keeper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#if defined(__unix__) && !defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define QUENLITH_CLIPBOARD_KEEPER 1
extern char** environ;
#endif

namespace quenlith::platform::qt {

namespace {

constexpr char kKeeperArgument[] = "--keep-clipboard";

#ifdef QUENLITH_CLIPBOARD_KEEPER

// Starts this program's keeper detached, in a session of its own, with the
// read end of a pipe as its standard input; returns its id and the write
// end, or -1.
pid_t spawnKeeper(int& input) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::string name = self.empty() ? std::string("quenlith") : self;
    std::string argument = kKeeperArgument;
    char* argv[] = {name.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // /proc/self/exe still reaches this program's file when an upgrade has
    // replaced it on disk meanwhile.
    const char* path = access("/proc/self/exe", X_OK) == 0 ? "/proc/self/exe" : self.c_str();
    if (posix_spawn(&pid, path, &actions, &attributes, argv, environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (pid == -1) {
        close(fds[1]);
        return -1;
    }
    input = fds[1];
    return pid;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

#endif

} // namespace

void KeepClipboardAfterExit(std::chrono::milliseconds patience) {
#ifdef QUENLITH_CLIPBOARD_KEEPER
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard())
        return;
    const QByteArray text = clipboard->text().toUtf8();
    int input = -1;
    const pid_t keeper = spawnKeeper(input);
    if (keeper == -1)
        return;
    // A keeper that dies before reading must not take this process with it
    // through SIGPIPE; the program is ending anyway.
    std::signal(SIGPIPE, SIG_IGN);
    const bool handed = writeAll(input, text);
    close(input);
    if (!handed)
        return;

    // The keeper owning the clipboard shows here as the loss of ownership;
    // until this process has seen that, Qt would still offer the text to a
    // clipboard manager at exit and wait for it.
    // The timer is connected to nothing on purpose: its timeouts wake the
    // wait below every 10 ms, so that a keeper that ends without taking the
    // clipboard (waitpid) and the patience running out are noticed even
    // when no other event comes.
    QTimer tick;
    tick.start(10);
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (clipboard->ownsClipboard() && clock.elapsed() < patience.count() &&
           waitpid(keeper, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
#else
    (void)patience;
#endif
}

bool IsClipboardKeeper(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], kKeeperArgument) == 0;
}

int RunClipboardKeeper(int argc, char** argv) {
#ifdef QUENLITH_CLIPBOARD_KEEPER
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, got);
    }
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString kept = QString::fromUtf8(text);
    // The program waits only so long for the hand-over; a keeper that comes
    // later must not take back a clipboard that someone has filled since.
    const QString current = clipboard->text();
    if (!current.isEmpty() && current != kept)
        return 0;
    clipboard->setText(kept);
    if (!clipboard->ownsClipboard())
        return 1;
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return QGuiApplication::exec();
#else
    (void)argc;
    (void)argv;
    return 1;
#endif
}

} // namespace quenlith::platform::qt
