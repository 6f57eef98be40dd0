// The add-on inside a real fcitx5 Instance, as fcitx5's own add-ons are
// tested: only the test frontend, the test input method and user interface,
// QuickPhrase and this add-on are loaded, keys go in through the test
// frontend, and what reaches the program is what the frontend is asked to
// commit. No display is needed.
#include <quenlith/conversion/capital_amount.h>

#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/stringutils.h>
#include <fcitx-utils/testing.h>
#include <fcitx/addonmanager.h>
#include <fcitx/candidatelist.h>
#include <fcitx/event.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>
#include <testfrontend_public.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_commits;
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
    auto expectCommit = [&](const std::string& what, const std::string& text) {
        check(!g_commits.empty() && g_commits.back() == text,
              what + ": committed [" + (g_commits.empty() ? "" : g_commits.back()) +
                  "], expected [" + text + "]");
        g_commits.clear();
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
    type("space");
    expectCommit("Space on 123.45", "壹佰贰拾叁圆肆角伍分");

    // The other forms by their letters: b is the second.
    type(trigger + " 1 0 7 0 0 0 period 5 3 b");
    expectCommit("b on 107000.53", "人民币壹拾万柒仟元伍角叁分");
    type(trigger + " 1 0 7 0 0 0 period 5 3 e"); // a b c e: QuickPhrase skips d
    expectCommit("e on 107000.53", "壹拾万零柒仟圆零伍角叁分");
    type(trigger + " minus 5 a");
    expectCommit("a on -5", "负伍圆整");

    // A date in ISO form gives the cheque date.
    type(trigger + " 2 0 2 6 minus 1 0 minus 2 0");
    check(shownCandidates(ic) == std::vector<std::string>{"贰零贰陆年零壹拾月零贰拾日（支票日期）"},
          "the cheque date for 2026-10-20");
    type("space");
    expectCommit("Space on 2026-10-20", "贰零贰陆年零壹拾月零贰拾日");
    type(trigger + " 2 0 2 6 minus 0 2 minus 2 9");
    check(shownCandidates(ic).empty(), "nothing for 2026-02-29, no such day");
    type("Return");
    expectCommit("Return on 2026-02-29, no such day", "2026-02-29");

    // Not an amount: nothing of ours, and QuickPhrase's own phrases still work.
    type(trigger + " q l t");
    const auto phrases = shownCandidates(ic);
    check(phrases.size() == 1 && phrases[0].rfind("短语测试", 0) == 0,
          "QuickPhrase's own phrase for qlt, alone");
    type("1");
    expectCommit("1 on qlt", "短语测试");
    type(trigger + " a b c Return");
    expectCommit("Return on abc", "abc");

    // Too large: the reason is shown, and choosing it writes nothing.
    type(trigger + " 1 0 0 0 0 0 0 0 0 0 0 0 0 0");
    check(shownCandidates(ic) == std::vector<std::string>{std::string(quenlith::kRangeMessage)},
          "the range message for ten trillion");
    type("a");
    check(g_commits.empty(), "choosing the range message commits nothing");
    type("Escape");
    check(g_commits.empty(), "Escape commits nothing");

    frontend->call<fcitx::ITestFrontend::destroyInputContext>(uuid);
}

} // namespace

int main() {
    fcitx::setupTestingEnvironment(
        QUENLITH_FCITX5_BINARY_DIR, {QUENLITH_FCITX5_BINARY_DIR, QUENLITH_FCITX5_SYSTEM_ADDON_DIR},
        {QUENLITH_FCITX5_TEST_DATA_DIR, QUENLITH_FCITX5_BINARY_DIR "/data",
         "/usr/share/fcitx5/testing", "/usr/share/fcitx5"});
    char arg0[] = "quickphrase_test";
    char arg1[] = "--disable=all";
    char arg2[] = "--enable=testim,testfrontend,testui,quickphrase,quenlith";
    char* argv[] = {arg0, arg1, arg2};
    fcitx::Instance instance(3, argv);
    instance.addonManager().registerDefaultLoader(nullptr);
    auto commits = instance.watchEvent(
        fcitx::EventType::InputContextCommitString, fcitx::EventWatcherPhase::PreInputMethod,
        [](fcitx::Event& event) {
            g_commits.push_back(static_cast<fcitx::CommitStringEvent&>(event).text());
        });
    fcitx::EventDispatcher dispatcher;
    dispatcher.attach(&instance.eventLoop());
    dispatcher.schedule([&] {
        run(&instance);
        dispatcher.detach();
        instance.exit();
    });
    instance.exec();
    std::printf("%s\n", g_failures == 0 ? "ok: fcitx5 quickphrase" : "FAILED");
    return g_failures == 0 ? 0 : 1;
}
