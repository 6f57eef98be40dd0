// The add-on inside a real fcitx5 Instance, as fcitx5's own add-ons are
// tested: only the test frontend, the test input method and user interface,
// QuickPhrase and this add-on are loaded, keys go in through the test
// frontend, and what reaches the program is what the frontend is asked to
// commit: each commit is announced to the test frontend before the keys that
// make it (pushCommitExpectation), and the frontend stops the program on a
// commit it was not told of, one out of order, or one that never came. No
// display is needed.
#include <quenlith/conversion/capital_amount.h>

#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/stringutils.h>
#include <fcitx-utils/testing.h>
#include <fcitx/addonmanager.h>
#include <fcitx/candidatelist.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>
#include <testfrontend_public.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the panel shows is checked here; what is committed, by the frontend.
int g_failures = 0;

void check(bool ok, const std::string& what) {
    if (!ok) {
        ++g_failures;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

std::vector<std::string> shownCandidates(fcitx::InputContext* ic) {
    std::vector<std::string> shown;
    if (const auto list = ic->inputPanel().candidateList())
        for (int i = 0; i < list->size(); ++i)
            shown.push_back(list->candidate(i).text().toString());
    return shown;
}

void run(fcitx::Instance* instance) {
    auto* frontend = instance->addonManager().addon("testfrontend");
    check(instance->addonManager().addon("quenlith") != nullptr, "the add-on is loaded");
    const auto uuid = frontend->call<fcitx::ITestFrontend::createInputContext>("testapp");
    fcitx::InputContext* ic = instance->inputContextManager().findByUUID(uuid);
    auto type = [&](const std::string& keys) {
        for (const std::string& key : fcitx::stringutils::split(keys, " "))
            frontend->call<fcitx::ITestFrontend::keyEvent>(uuid, fcitx::Key(key), false);
    };
    auto expectCommit = [&](const std::string& text) {
        frontend->call<fcitx::ITestFrontend::pushCommitExpectation>(text);
    };
    const std::string trigger = "Super+grave";

    // The window's form first, chosen with Space; the digits go on into the amount.
    type(trigger + " 1 2 3 period 4 5");
    const auto shown = shownCandidates(ic);
    // All the optional 零 write nothing more here, so that form is not offered twice.
    check(shown == std::vector<std::string>{"壹佰贰拾叁圆肆角伍分（标准）",
                                            "人民币壹佰贰拾叁元肆角伍分（元 人民币）",
                                            "壹佰贰拾叁元肆角伍分（元）"},
          "candidates for 123.45, labelled");
    expectCommit("壹佰贰拾叁圆肆角伍分");
    type("space");

    // The other forms by their letters: b is the second.
    expectCommit("人民币壹拾万柒仟元伍角叁分");
    type(trigger + " 1 0 7 0 0 0 period 5 3 b");
    expectCommit("壹拾万零柒仟圆零伍角叁分");
    type(trigger + " 1 0 7 0 0 0 period 5 3 e"); // a b c e: QuickPhrase skips d
    expectCommit("负伍圆整");
    type(trigger + " minus 5 a");

    // A date in ISO form gives the cheque date.
    type(trigger + " 2 0 2 6 minus 1 0 minus 2 0");
    check(shownCandidates(ic) == std::vector<std::string>{"贰零贰陆年零壹拾月零贰拾日（支票日期）"},
          "the cheque date for 2026-10-20");
    expectCommit("贰零贰陆年零壹拾月零贰拾日");
    type("space");
    type(trigger + " 2 0 2 6 minus 0 2 minus 2 9");
    check(shownCandidates(ic).empty(), "nothing for 2026-02-29, no such day");
    expectCommit("2026-02-29"); // Return gives what was typed
    type("Return");

    // Not an amount: nothing of ours, and QuickPhrase's own phrases still work.
    type(trigger + " q l t");
    const auto phrases = shownCandidates(ic);
    check(phrases.size() == 1 && phrases[0].rfind("短语测试", 0) == 0,
          "QuickPhrase's own phrase for qlt, alone");
    expectCommit("短语测试");
    type("1");
    expectCommit("abc");
    type(trigger + " a b c Return");

    // Too large: the reason is shown, and choosing it writes nothing; with
    // no commit expected, any commit stops the program.
    type(trigger + " 1 0 0 0 0 0 0 0 0 0 0 0 0 0");
    check(shownCandidates(ic) == std::vector<std::string>{std::string(quenlith::kRangeMessage)},
          "the range message for ten trillion");
    type("a");
    type("Escape");

    frontend->call<fcitx::ITestFrontend::destroyInputContext>(uuid);
}

} // namespace

int main() {
    {
        fcitx::setupTestingEnvironment(
            QUENLITH_FCITX5_BINARY_DIR,
            {QUENLITH_FCITX5_BINARY_DIR, QUENLITH_FCITX5_SYSTEM_ADDON_DIR},
            {QUENLITH_FCITX5_TEST_DATA_DIR, QUENLITH_FCITX5_BINARY_DIR "/data",
             "/usr/share/fcitx5/testing", "/usr/share/fcitx5"});
        char arg0[] = "quickphrase_test";
        char arg1[] = "--disable=all";
        char arg2[] = "--enable=testim,testfrontend,testui,quickphrase,quenlith";
        char* argv[] = {arg0, arg1, arg2};
        fcitx::Instance instance(3, argv);
        instance.addonManager().registerDefaultLoader(nullptr);
        fcitx::EventDispatcher dispatcher;
        dispatcher.attach(&instance.eventLoop());
        dispatcher.schedule([&] {
            run(&instance);
            dispatcher.detach();
            instance.exit();
        });
        instance.exec();
    } // the test frontend, unloaded here, stops the program on a commit that never came
    std::printf("%s\n", g_failures == 0 ? "ok: fcitx5 quickphrase" : "FAILED");
    return g_failures == 0 ? 0 : 1;
}
