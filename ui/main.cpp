// Quenlith: type an amount, press Enter, and its capital-numeral text is
// shown, selected and on the clipboard.
#include "form_main.h"
#include "platform/display.h"
#include "platform/qt/application.h"
#include "platform/qt/clipboard_keeper.h"
#include "platform/qt/information_box.h"
#include "platform/qt/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string>

namespace {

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
    parser.setApplicationDescription(
        QStringLiteral("Opens a window that writes an amount of yuan in Chinese capital numerals:\n"
                       "type it in figures, press Enter, and the capital text is shown, selected\n"
                       "and on the clipboard. Qt's standard options, such as -platform NAME and\n"
                       "-display DISPLAY, choose where the window opens."));
    // Not addHelpOption(): its --help-all would list Qt's options, which
    // only an application object with a display knows.
    const QCommandLineOption help(
        {QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.parse(arguments); // unknown options are Qt's
    if (!parser.isSet(help) && !parser.isSet(version))
        return;
    // The parser prints through the application object; this one needs no
    // display. showVersion() and showHelp() exit.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quenlith"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENLITH_VERSION));
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp(0);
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
