/*
 * Drives a manager through its public calls and compares the notices it raises with an expected
 * trace. The fixture connects the three events, and Steps() builds a collection from a pattern of
 * ones and zeros and then clears the trace, so a test sees just what its own calls cause. Later
 * tests let handlers throw, remove steps or release the manager in the middle of a call, and check
 * which links still answer once a step, its collection or its manager has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/RaisedError.h"
#include "wizard/Rules.h"
#include "wizard/WizardItem.h"
#include "wizard/WizardItems.h"
#include "wizard/WizardManager.h"

using platform::Variant;
using QvWizard::WizardItem;
using QvWizard::WizardManager;

namespace {

// The source is handed out through an optional pointer, so tests that need just the number can
// compare the result directly.
std::uint32_t ErrorOf(const std::function<void()>& call, std::string* source = nullptr) {
    const platform::ComError error = platform::testing::RaisedError(call);
    if (source)
        *source = error.Source();
    return error.Number();
}

// A manager whose events are written down: "D2" deactivated, "A2" activated, "S2+" / "S2-"
// approved state changed, each by the step's key.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager->Deactivated.Connect([this](const auto& step) { Log("D" + step->Key()); });
        manager->Activated.Connect([this](const auto& step) { Log("A" + step->Key()); });
        manager->ApprovedStateChanged.Connect(
            [this](const auto& step, bool state) { Log("S" + step->Key() + (state ? "+" : "-")); });
    }

    void Log(const std::string& event) { events += (events.empty() ? "" : " ") + event; }

    // Steps keyed "1" .. "n", visible as the pattern says, with step `active` active.
    void Steps(const std::string& visible, int active = 0) {
        for (std::size_t i = 1; i <= visible.size(); ++i)
            items()->Add(std::to_string(i));
        // Activation comes before the pattern is applied, because activating shows a hidden step.
        // The pattern needs a 1 at the active position, or the loop below would hide that step and
        // leave none active.
        if (active)
            Step(active)->Activate();
        for (std::size_t i = 1; i <= visible.size(); ++i)
            Step(int(i))->SetVisible(visible[i - 1] == '1');
        // Adding, activating and hiding have raised notices of their own by now.
        events.clear();
    }

    std::shared_ptr<QvWizard::WizardItems> items() const { return manager->WizardItems(); }
    std::shared_ptr<WizardItem> Step(int position) const { return items()->Item(position); }
    // "-" stands for no active step, so a test can compare strings without checking for null
    // first.
    std::string ActiveKey() const { return manager->Active() ? manager->Active()->Key() : "-"; }

    std::shared_ptr<WizardManager> manager = WizardManager::Create();
    std::string events;
};

} // namespace

TEST_F(WizardTest, StartUpAnnouncesEachNewStepThenTheFirstActivation) {
    std::string indexes;
    manager->Deactivated.Connect(
        [&](const auto& step) { indexes += std::to_string(step->Index()); });
    for (auto key : {"action", "source", "sourcetree", "file", "splitsettings", "progress"})
        items()->Add(key);
    EXPECT_EQ(manager->Active(), nullptr);
    items()->Item("action")->Activate();
    EXPECT_EQ(events,
              "Daction Dsource Dsourcetree Dfile Dsplitsettings Dprogress Aaction Saction+");
    // A new step already has its position when its first Deactivated is raised, so the handler
    // reads 1 to 6 rather than 0.
    EXPECT_EQ(indexes, "123456");
    EXPECT_EQ(ActiveKey(), "action");
    // Step keys are found regardless of case, unlike the keys of rules.
    EXPECT_EQ(items()->Item("PROGRESS")->Index(), 6);
}

struct MoveCase {
    std::string visible;
    int active;
    void (WizardManager::*move)();
    std::string events;
    std::string activeAfter;
};

TEST_F(WizardTest, MovesSkipHiddenStepsAndDoNothingAtTheEnds) {
    auto next = &WizardManager::MoveNext, back = &WizardManager::MoveBack;
    auto first = &WizardManager::MoveFirst, last = &WizardManager::MoveLast;
    // For example, "1101" with step 2 active and a move forwards passes hidden step 3 and lands on
    // 4. From 4 the same move finds nothing further, so it raises no notice and 4 stays active.
    const std::vector<MoveCase> cases = {
        {"1111", 0, next, "A1 S1+", "1"},     {"1111", 0, back, "A1 S1+", "1"}, // not the last one
        {"0111", 0, next, "A2 S2+", "2"},     {"1101", 2, next, "D2 A4 S4+", "4"},
        {"1101", 4, back, "D4 A2 S2+", "2"},  {"1101", 4, next, "", "4"},
        {"0111", 2, back, "", "2"},           {"1111", 3, first, "D3 A1 S1+", "1"},
        {"1111", 1, first, "D1 A1 S1+", "1"}, {"1110", 1, last, "D1 A3 S3+", "3"},
        {"0110", 0, last, "A3 S3+", "3"},     {"0000", 0, next, "", "-"},
        {"0000", 0, last, "", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible + " active " + std::to_string(c.active) + " -> " + c.events);
        manager = WizardManager::Create();
        // The handlers belong to the manager they were connected to, so the fresh one needs them
        // connected again. Without this call its trace would stay empty.
        SetUp();
        Steps(c.visible, c.active);
        ((*manager).*c.move)();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(ActiveKey(), c.activeAfter);
    }
}

TEST_F(WizardTest, ActivatingTheActiveStepAnnouncesItAgain) {
    Steps("11", 2);
    // A repeated activation is not cut short: the step is deactivated and activated like any
    // other.
    Step(2)->Activate();
    EXPECT_EQ(events, "D2 A2 S2+");
}

TEST_F(WizardTest, ActivatingAHiddenStepShowsItFirst) {
    Steps("101", 1);
    bool visibleWhenActivated = false;
    // Visibility is read inside the handler, since a look after the call could not tell whether
    // the step was shown before or after the notice.
    manager->Activated.Connect([&](const auto& step) { visibleWhenActivated = step->Visible(); });
    Step(2)->Activate();
    EXPECT_TRUE(visibleWhenActivated);
    EXPECT_EQ(events, "D1 A2 S2+");
}

TEST_F(WizardTest, OnlyHidingTheActiveStepMatters) {
    Steps("1101", 2);
    Step(1)->SetVisible(false);
    Step(3)->SetVisible(true);
    Step(3)->SetVisible(false);
    EXPECT_EQ(events, "");
    Step(2)->SetVisible(false);
    EXPECT_EQ(events, "D2");
    EXPECT_EQ(manager->Active(), nullptr);
    // Steps 1 to 3 are hidden by now, so the search from the front ends at 4. No "D" precedes it,
    // because no step was active.
    manager->MoveNext(); // starts again from the first visible step
    EXPECT_EQ(events, "D2 A4 S4+");
}

TEST_F(WizardTest, ActiveStaysTheOldStepWhileItIsDeactivated) {
    Steps("11", 1);
    std::string seen;
    // The handlers record the manager's active step and not the step they are given, which shows
    // when the switch happens: after Deactivated and before Activated.
    manager->Deactivated.Connect([&](const auto&) { seen += "d" + ActiveKey(); });
    manager->Activated.Connect([&](const auto&) { seen += "a" + ActiveKey(); });
    manager->MoveNext();
    EXPECT_EQ(seen, "d1a2");
}

TEST_F(WizardTest, AddChecksTheKeyAndAddsNothingOnFailure) {
    Steps("1");
    std::string source;
    // A key must be a string or be left out. A number, an empty value and Null are refused, and an
    // empty value does not count as left out.
    for (const auto& key : {Variant(std::int32_t{3}), Variant(), Variant::Null(), Variant(1.5)})
        EXPECT_EQ(ErrorOf([&] { items()->Add(key); }, &source), 0x80040002u);
    EXPECT_EQ(source, "WizardItems");
    EXPECT_EQ(ErrorOf([&] { items()->Add("1"); }), platform::runtime::KeyAlreadyAssociated);
    items()->Add("Step");
    EXPECT_EQ(ErrorOf([&] { items()->Add("sTEP"); }), platform::runtime::KeyAlreadyAssociated);
    EXPECT_EQ(items()->Count(), 2);
    // Just the one successful Add since the trace was cleared has been announced.
    EXPECT_EQ(events, "DStep");
    const auto unkeyed = items()->Add();
    const auto hidden = items()->Add(Variant::Missing(), false);
    EXPECT_EQ(unkeyed->Key(), "");
    EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(hidden->Index(), 4);
    EXPECT_EQ(items()->Parent(), manager);
    EXPECT_EQ(unkeyed->Parent(), items());
}

TEST_F(WizardTest, RemovingStepsRenumbersTheRestAndDetachesTheRemoved) {
    Steps("1111", 3);
    // Step 2 is not active, so it leaves without a notice. The active step "3" moves from position
    // 3 to 2.
    items()->Remove(2);
    EXPECT_EQ(events, "");
    EXPECT_EQ(Step(2)->Key(), "3");
    EXPECT_EQ(Step(2)->Index(), 2);
    EXPECT_EQ(Step(3)->Index(), 3);
    const auto active = manager->Active();
    items()->Remove("3");
    EXPECT_EQ(events, "D3");
    EXPECT_EQ(manager->Active(), nullptr);
    // The removed step keeps what it had but reaches no manager any more.
    EXPECT_EQ(active->Index(), 2);
    EXPECT_EQ(active->Key(), "3");
    EXPECT_EQ(ErrorOf([&] { active->Activate(); }), platform::runtime::ObjectVariableNotSet);
    EXPECT_EQ(ErrorOf([&] { active->Parent(); }), platform::runtime::ObjectVariableNotSet);
    EXPECT_EQ(ErrorOf([&] { active->SetVisible(false); }), platform::runtime::ObjectVariableNotSet);
    EXPECT_TRUE(active->Visible()); // a failed change changes nothing
    EXPECT_EQ(items()->Count(), 2);
    EXPECT_EQ(Step(2)->Index(), 2);
    // An unknown key and a position past the end raise different errors: "3" is looked up as a
    // key, 3 as a position among two steps.
    EXPECT_EQ(ErrorOf([&] { items()->Remove("3"); }), platform::runtime::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { items()->Remove(3); }), platform::runtime::SubscriptOutOfRange);
}

TEST_F(WizardTest, RemoveTakesOutTheStepItFoundEvenWhenAHandlerMovedIt) {
    Steps("1111", 3);
    const auto target = Step(3);
    auto connection = manager->Deactivated.Connect([&](const auto& step) {
        if (step == target)
            items()->Remove(1); // the target moves from 3 to 2
    });
    // Once the handler has removed the first step the order is 2, 3, 4. Removing by the old
    // position 3 would then take out "4" instead of the target.
    items()->Remove(3);
    manager->Deactivated.Disconnect(connection);
    EXPECT_EQ(items()->Count(), 2);
    EXPECT_EQ(Step(1)->Key(), "2");
    EXPECT_EQ(Step(2)->Key(), "4");
    EXPECT_EQ(Step(2)->Index(), 2);
    EXPECT_EQ(ErrorOf([&] { target->Activate(); }), platform::runtime::ObjectVariableNotSet);
}

TEST_F(WizardTest, RemoveOfAStepThatItsHandlerRemovedAlreadyRemovesNothingElse) {
    Steps("111", 2);
    bool removing = false; // the step is still active while it is deactivated
    manager->Deactivated.Connect([&](const auto& step) {
        // The inner Remove deactivates the same step again, as it is still active, and so calls
        // this handler a second time. The flag is set before that call and stops the recursion.
        if (!std::exchange(removing, true))
            items()->Remove(step->Key());
    });
    // The inner call has already taken out "2", which puts "3" at position 2. The outer call must
    // notice this, or it would remove "3" as well.
    items()->Remove(2);
    EXPECT_EQ(items()->Count(), 2);
    EXPECT_EQ(Step(2)->Key(), "3");
    EXPECT_EQ(Step(2)->Index(), 2);
}

TEST_F(WizardTest, ThrowingHandlerLeavesTheWizardWhole) {
    Steps("111", 1);
    struct Boom {};
    std::string failOn;
    manager->Deactivated.Connect([&](const auto& step) {
        if (failOn == "D" + step->Key())
            throw Boom{};
    });
    manager->Activated.Connect([&](const auto& step) {
        if (failOn == "A" + step->Key())
            throw Boom{};
    });
    failOn = "D1";
    EXPECT_THROW(manager->MoveNext(), Boom);
    EXPECT_EQ(ActiveKey(), "1"); // as before
    // Deactivated is raised before the step is hidden or removed, so a throw from it leaves
    // visibility, active step and count as they were.
    EXPECT_THROW(Step(1)->SetVisible(false), Boom);
    EXPECT_EQ(ActiveKey(), "1");
    EXPECT_TRUE(Step(1)->Visible()); // the active step is never hidden
    EXPECT_THROW(items()->Remove(1), Boom);
    EXPECT_EQ(items()->Count(), 3);
    failOn = "A2";
    // Here the throw comes from Activated, after the switch to step 2 has been made, and the
    // switch is not undone.
    EXPECT_THROW(manager->MoveNext(), Boom);
    EXPECT_EQ(ActiveKey(), "2"); // as after
    failOn.clear();
    manager->MoveNext();
    EXPECT_EQ(ActiveKey(), "3");
}

TEST_F(WizardTest, HandlerMayReleaseTheManagerWhileItRaises) {
    Steps("11", 1);
    manager->Activated.Connect([&](const auto&) { manager.reset(); });
    // The handler empties the only reference the test has. The manager must outlive the call by
    // itself, since an approval notice still follows Activated.
    auto* raw = manager.get();
    raw->MoveNext();
    EXPECT_EQ(manager, nullptr);
}

TEST_F(WizardTest, StepsOfAnEndedManagerReachNothing) {
    Steps("11", 1);
    // Held on its own, the collection outlives the manager: it still counts its steps, but its
    // parent is null and Add fails.
    const auto collection = items();
    const auto step = Step(2);
    manager.reset();
    EXPECT_EQ(collection->Parent(), nullptr);
    EXPECT_EQ(ErrorOf([&] { step->Activate(); }), platform::runtime::ObjectVariableNotSet);
    EXPECT_EQ(ErrorOf([&] { collection->Add("3"); }), platform::runtime::ObjectVariableNotSet);
    EXPECT_EQ(collection->Count(), 2);
}

TEST_F(WizardTest, StepsOutlivingTheirCollectionReachNoManager) {
    Steps("11", 1);
    const auto step = Step(2);
    manager.reset(); // the manager's collection ends with it
    // Nothing else held the collection here, so the step has lost its parent as well as its
    // manager.
    EXPECT_EQ(ErrorOf([&] { step->Parent(); }), platform::runtime::ObjectVariableNotSet);
}

TEST_F(WizardTest, UnknownChangeKindIsAnUnexpectedError) {
    Steps("1");
    // A kind that ItemChanged does not know raises an error instead of being passed over, so a new
    // kind has to be handled there before a step reports it.
    platform::testing::ExpectComError([&] { manager->ItemChanged("Key", Step(1)); }, 0x80040001u,
                                      "WizardManager", "An unexpected error has occured.");
}
