// Quenlith: type an amount, press Enter, and its capital-numeral text is
// shown, selected and on the clipboard.
#include "form_main.h"
#include "platform/display.h"
#include "platform/qt/application.h"
#include "platform/qt/clipboard_keeper.h"
#include "platform/qt/information_box.h"
#include "platform/qt/startup.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    namespace qt = quenlith::platform::qt;
    const std::string program = argc > 0 ? argv[0] : "quenlith";
    if (qt::IsClipboardKeeper(argc, argv))
        return qt::RunClipboardKeeper(argc, argv);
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
