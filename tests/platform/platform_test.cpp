#include "display.h"
#include "error_text.h"

#include <quenlith/messages.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    using quenlith::platform::ErrorBoxText;
    EXPECT_EQ(ErrorBoxText("Cannot open clipboard"), "Cannot open clipboard.");
    EXPECT_EQ(ErrorBoxText("Disk full."), "Disk full.");
    EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!"); // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText("无法打开剪贴板"), "无法打开剪贴板.");
    EXPECT_EQ(ErrorBoxText(""), "");
    // The page shows the clipboard box from the core's text, without this rule.
    EXPECT_EQ(ErrorBoxText(quenlith::texts::kCannotOpenClipboard),
              quenlith::texts::kCannotOpenClipboardBox);
}

#if defined(__unix__) && !defined(__APPLE__)
// Qt's -display and -platform reach the environment, which the clipboard
// keeper inherits and the display check reads.
TEST(AdoptDisplayArguments, PutsQtsDisplayAndPlatformIntoTheEnvironment) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    Saved saved[] = {{"DISPLAY", "", false}, {"QT_QPA_PLATFORM", "", false}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) {
            s.value = v;
            s.set = true;
        }
        unsetenv(s.name);
    }
    std::string args[] = {"quenlith", "--display", ":9", "-platform", "offscreen", "-display"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                    args[3].data(), args[4].data(), args[5].data()};
    quenlith::platform::AdoptDisplayArguments(6, argv);
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    EXPECT_STREQ(display ? display : "(unset)", ":9"); // a trailing -display has no value
    EXPECT_STREQ(platform ? platform : "(unset)", "offscreen");
    EXPECT_FALSE(quenlith::platform::MissingDisplayMessage("quenlith").has_value());
    for (const Saved& s : saved) {
        if (s.set)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
    }
}
#endif

} // namespace
