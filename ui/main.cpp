// Quenlith: type an amount, press Enter, and its capital-numeral text is
// shown, selected and on the clipboard.
#include "display.h"
#include "form_main.h"
#include "qt/application.h"
#include "qt/clipboard_keeper.h"
#include "qt/information_box.h"
#include "qt/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#if __has_include(<libintl.h>)
#include <libintl.h>
#define QUENLITH_GETTEXT 1
#endif

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Marks a text for translation (xgettext's keyword).
constexpr const char* N_(const char* text) {
    return text;
}

// The text of --help, translated through gettext like quenlith-cli's (the
// window itself keeps its own texts).
const char* const kHelp =
    N_("Usage: quenlith [QT OPTION]...\n"
       "Opens a window that writes an amount of yuan in Chinese capital numerals:\n"
       "type it in figures, press Enter, and the capital text is shown, selected\n"
       "and on the clipboard. Qt's standard options, such as -platform NAME and\n"
       "-display DISPLAY, choose where the window opens.\n"
       "\n"
       "  -h, -?, --help  show this help and exit\n"
       "  -v, --version   show the version and exit\n");

[[noreturn]] void showHelp() {
#ifdef QUENLITH_GETTEXT
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    const char* dir = std::getenv("QUENLITH_LOCALEDIR");
    bindtextdomain("quenlith", dir && *dir ? dir : QUENLITH_LOCALEDIR);
    bind_textdomain_codeset("quenlith", "UTF-8");
    std::fputs(dgettext("quenlith", kHelp), stdout);
#else
    std::fputs(kHelp, stdout);
#endif
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
}

// --help and --version answer on the terminal and end the program before
// anything needs a display. Any other argument is left to Qt, which reads
// its own (-platform, -display, ...) and ignores the rest, as before.
void answerOwnOptions(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform): read them as
    // words, not as bundles of letters that might hold an h or a v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): the help is kHelp, in the user's language, and
    // its --help-all would list Qt's options, which only an application
    // object with a display knows.
    const QCommandLineOption help(
        {QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.parse(arguments); // unknown options are Qt's
    if (parser.isSet(help))
        showHelp();
    if (!parser.isSet(version))
        return;
    // The parser prints through the application object; this one needs no
    // display. showVersion() exits.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quenlith"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENLITH_VERSION));
    parser.showVersion();
}

} // namespace

int main(int argc, char** argv) {
    namespace qt = quenlith::platform::qt;
    const std::string program = argc > 0 ? argv[0] : "quenlith";
    if (qt::IsClipboardKeeper(argc, argv))
        return qt::RunClipboardKeeper(argc, argv);
    answerOwnOptions(argc, argv);
    quenlith::platform::AdoptDisplayArguments(argc, argv);
    if (const auto message = quenlith::platform::MissingDisplayMessage(program.c_str())) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    auto guard = std::make_unique<qt::StartupGuard>(program);
    qt::TApplication app(argc, argv);
    guard.reset();
    app.setTitle(QStringLiteral("Quenlith"));
    app.setWindowIcon(quenlith::ProgramIcon());
    qt::BindInformationSeamToBox();
    app.CreateForm(quenlith::FormMain);
    app.setKeepsClipboardAfterExit(true);
    return app.Run();
}
