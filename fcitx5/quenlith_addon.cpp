// The fcitx5 add-on: a QuickPhrase provider that offers the capitals of an
// amount typed after QuickPhrase's trigger. It works with any input method,
// since QuickPhrase takes the keys before the input method sees them.
#include "amount_candidates.h"

#include <fcitx-utils/handlertable.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addoninstance.h>
#include <fcitx/addonmanager.h>
#include <fcitx/instance.h>
#include <quickphrase_public.h>

#include <memory>
#include <string>

namespace {

class QuenlithAddon final : public fcitx::AddonInstance {
    // Declared first: the constructor below asks it for QuickPhrase.
    FCITX_ADDON_DEPENDENCY_LOADER(quickphrase, m_instance->addonManager())

public:
    explicit QuenlithAddon(fcitx::Instance* instance) : m_instance(instance) {
        if (fcitx::AddonInstance* quickPhrase = quickphrase())
            m_provider = quickPhrase->call<fcitx::IQuickPhrase::addProvider>(
                [this](fcitx::InputContext*, const std::string& input,
                       const fcitx::QuickPhraseAddCandidateCallback& add) {
                    offer(input, add);
                    // QuickPhrase's own phrases for the same text come after ours.
                    return true;
                });
    }

private:
    void offer(const std::string& input, const fcitx::QuickPhraseAddCandidateCallback& add) {
        quenlith::fcitx5::CandidatesFor(input, m_candidates);
        if (m_candidates.empty())
            return;
        // Amounts are typed in digits, so the candidates are chosen with
        // letters (or Space for the first) and every digit goes on into the
        // amount.
        add("", "", fcitx::QuickPhraseAction::AlphaSelection);
        for (const quenlith::fcitx5::Candidate& c : m_candidates)
            add(std::string(c.commit), std::string(c.display),
                c.notice ? fcitx::QuickPhraseAction::DoNothing : fcitx::QuickPhraseAction::Commit);
    }

    fcitx::Instance* m_instance;
    quenlith::fcitx5::Candidates m_candidates;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::QuickPhraseProviderCallback>> m_provider;
};

class QuenlithAddonFactory final : public fcitx::AddonFactory {
    fcitx::AddonInstance* create(fcitx::AddonManager* manager) override {
        return new QuenlithAddon(manager->instance());
    }
};

} // namespace

FCITX_ADDON_FACTORY(QuenlithAddonFactory)
