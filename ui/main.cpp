// Quenlith: type an amount, press Enter, and its capital-numeral text is
// shown, selected and on the clipboard.
#include "form_main.h"
#include "platform/display.h"
#include "platform/qt/application.h"
#include "platform/qt/information_box.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (const auto message =
            quenlith::platform::MissingDisplayMessage(argc > 0 ? argv[0] : "quenlith")) {
        std::fprintf(stderr, "%s\n", message->c_str());
        return 1;
    }
    quenlith::platform::qt::TApplication app(argc, argv);
    app.setTitle(QStringLiteral("Quenlith"));
    quenlith::platform::qt::BindInformationSeamToBox();
    app.CreateForm(quenlith::FormMain);
    return app.Run();
}
