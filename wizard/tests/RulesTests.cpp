/*
 * Covers the rules of a step: how they combine into one approval state, how their keys and
 * positions behave, and what still works once a link to the step or the manager is gone. The
 * fixture holds its own references to manager, step and rules, and tests end an object by dropping
 * them. Approval notices are collected in order in one string, so a missing or extra one shows up
 * in the comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/RaisedError.h"
#include "wizard/Rule.h"
#include "wizard/Rules.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"

using QvWizard::Rule;
using QvWizard::WizardManager;

namespace {

struct Raised {
    std::uint32_t number = 0;
    std::string source;
};

Raised ErrorOf(const std::function<void()>& call) {
    const platform::ComError error = platform::testing::RaisedError(call);
    return {error.Number(), error.Source()};
}

// One step "s" of a manager whose approval notices are written down as "s+" or "s-".
class RulesTest : public ::testing::Test {
protected:
    // The step is added but not activated, so a test starts with no active step and an empty event
    // string.
    void SetUp() override {
        step = manager->WizardItems()->Add("s");
        rules = step->Rules();
        manager->ApprovedStateChanged.Connect([this](const auto& item, bool state) {
            events += (events.empty() ? "" : " ") + item->Key() + (state ? "+" : "-");
        });
    }

    // Tests reset these to end the objects, so an extra copy held in a local would keep an object
    // alive and change the outcome.
    std::shared_ptr<WizardManager> manager = WizardManager::Create();
    std::shared_ptr<QvWizard::WizardItem> step;
    std::shared_ptr<QvWizard::Rules> rules;
    std::string events;
};

} // namespace

TEST_F(RulesTest, EachCauseOfAnApprovalNotice) {
    step->Activate();
    EXPECT_EQ(events, "s+"); // a step without rules is approved
    const auto unapproved = rules->Add("no", false);
    // This rule is approved, but "no" still holds the step back, so the second notice is "s-" as
    // well.
    const auto approved = rules->Add();
    EXPECT_EQ(events, "s+ s- s-");
    approved->SetApproved(true); // unchanged, and announced again
    EXPECT_EQ(events, "s+ s- s- s-");
    rules->Remove(2); // the approved one: the state stays false
    EXPECT_EQ(events, "s+ s- s- s-");
    rules->Add("yes");
    // Removing the last unapproved rule turns the state from false to true. That change is
    // announced, unlike the removal above that left the state as it was.
    rules->Remove("no");
    EXPECT_EQ(events, "s+ s- s- s- s- s+");
    EXPECT_TRUE(rules->Approved());
    manager->WizardItems()->Add("other")->Rules()->Add("x", false); // not the active step
    EXPECT_EQ(events, "s+ s- s- s- s- s+ other-");
}

TEST_F(RulesTest, RemovingARuleRenumbersTheRestAndDetachesIt) {
    const auto first = rules->Add("a");
    const auto second = rules->Add("b");
    const auto third = rules->Add();
    EXPECT_EQ(third->Index(), 3);
    EXPECT_EQ(third->Parent(), rules);
    EXPECT_EQ(rules->Parent(), step);
    rules->Remove(1);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(third->Index(), 2);
    EXPECT_EQ(second->Key(), "b");
    EXPECT_EQ(rules->Item("b"), second);
    // A detached rule answers Index and Parent with 0 and null, while its key and approval raise
    // an error.
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(first->Parent(), nullptr);
    const auto detached = [](auto&& call) {
        const auto error = ErrorOf(call);
        EXPECT_EQ(error.number, 0x80040003u);
        EXPECT_EQ(error.source, "Rule");
    };
    detached([&] { first->Key(); });
    detached([&] { first->SetKey("z"); });
    detached([&] { first->Approved(); });
    detached([&] { first->SetApproved(false); });
    EXPECT_EQ(rules->NewEnum(), (std::vector<std::shared_ptr<Rule>>{second, third}));
}

TEST_F(RulesTest, KeysFollowTheObjectCollectionsRules) {
    rules->Add("Key");
    // Rule keys are case-sensitive: "KEY" may stand beside "Key", and "key" is unknown below.
    rules->Add("KEY");
    rules->Add();
    rules->Add();
    events.clear();
    const auto duplicate = ErrorOf([&] { rules->Add("Key", false); });
    EXPECT_EQ(duplicate.number, 0x80040001u);
    EXPECT_EQ(duplicate.source, "Objects");
    // The failed Add had asked for an unapproved rule, so a notice here would mean it took effect
    // before the key was checked.
    EXPECT_EQ(events, "");
    EXPECT_EQ(rules->Count(), 4);
    const auto unknown = ErrorOf([&] { rules->Item("key"); });
    EXPECT_EQ(unknown.number, 0x80040002u);
    EXPECT_EQ(unknown.source, "Objects");
    EXPECT_EQ(ErrorOf([&] { rules->Item(3)->SetKey("KEY"); }).number, 0x80040001u);
    EXPECT_EQ(rules->Item(3)->Key(), "");
    rules->Item(3)->SetKey("third");
    EXPECT_EQ(rules->Item("third")->Index(), 3);
    // One past the count of 4: a bad position gives the same error number as an unknown key.
    EXPECT_EQ(ErrorOf([&] { rules->Remove(5); }).number, 0x80040002u);
}

TEST_F(RulesTest, RulesEndingWithTheirStepDetachEveryRule) {
    const auto rule = rules->Add("a", false);
    // Leaves the step as the sole owner of the rules, so that they end when it does.
    rules.reset();
    manager->WizardItems()->Remove("s");
    events.clear();
    EXPECT_EQ(rule->Approved(), false); // the removed step's rules still live in it
    step.reset();                       // ... until the step ends
    EXPECT_EQ(rule->Parent(), nullptr);
    EXPECT_EQ(rule->Index(), 0);
    EXPECT_EQ(ErrorOf([&] { rule->Approved(); }).number, 0x80040003u);
    EXPECT_EQ(events, ""); // ending announces nothing
}

TEST_F(RulesTest, RulesOfARemovedStepReachNoManager) {
    const auto rule = rules->Add("a");
    manager->WizardItems()->Remove("s");
    events.clear();
    // Adding checks the link first and adds nothing.
    EXPECT_EQ(ErrorOf([&] { rules->Add("b"); }).number, platform::runtime::ObjectVariableNotSet);
    EXPECT_EQ(rules->Count(), 1);
    // An approval change is stored, then fails to reach a manager.
    EXPECT_EQ(ErrorOf([&] { rule->SetApproved(false); }).number,
              platform::runtime::ObjectVariableNotSet);
    EXPECT_FALSE(rule->Approved());
    EXPECT_EQ(events, "");
}

TEST_F(RulesTest, RulesHeldPastTheirStepStillHoldTheirRules) {
    const auto rule = rules->Add("a");
    manager->WizardItems()->Remove("s");
    step.reset();
    EXPECT_EQ(rules->Parent(), nullptr);
    // The rule's way up leads to the collection and not to the step, so it still works here. It is
    // lost when the last reference to the rules goes.
    EXPECT_EQ(rule->Parent(), rules);
    EXPECT_EQ(rule->Key(), "a");
    EXPECT_EQ(ErrorOf([&] { rules->Add("b"); }).source, "Rules");
    rules.reset();
    EXPECT_EQ(rule->Parent(), nullptr);
}

TEST_F(RulesTest, HandlerMayDropTheStepAndItsRulesWhileTheyAnnounce) {
    rules->Add("a", false);
    const auto rule = rules->Add("b");
    manager->ApprovedStateChanged.Connect([&](const auto&, bool) {
        rules.reset();
        step.reset();
        manager.reset();
    });
    // A bare pointer holds nothing, so once the handler has dropped the three references the
    // objects must stay alive until Remove returns without the test's help.
    auto* raw = rules.get();
    // Taking out the unapproved "a" leaves just the approved "b", and that change of state is what
    // calls the handler.
    raw->Remove("a");
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(rule->Parent(), nullptr); // the rules ended with their step
}
