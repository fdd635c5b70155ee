/*
 * Checks the collection through a fixture that turns its append, remove and rename events into
 * lines of text, so that one comparison covers their order, index and last argument. Most tests
 * fill the list, forget the events of the filling, make one or more calls and compare both the
 * recorded lines and the remaining entries. Tests about reentry, exceptions and lifetime connect
 * further handlers that call back into the list, throw or drop it. Failed calls are checked for
 * their exact error and for leaving entries and events untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/RaisedError.h"
#include "runtime/Objects.h"

using platform::Variant;
using QvRuntime::Objects;

namespace {

// The only kind of item put into the list here; its name identifies it in the recorded text.
struct Thing : platform::Object {
    explicit Thing(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// The cast is unchecked, so the item must be a non-null Thing.
std::string NameOf(const Objects::ObjectPtr& item) {
    return std::static_pointer_cast<Thing>(item)->Name;
}

// A collection of named things whose events are written down as text.
class ObjectsTest : public ::testing::Test {
protected:
    // The handlers capture the fixture and not the list's shared pointer, so they add no reference
    // that would keep the list alive after a test resets it.
    void SetUp() override {
        list->Appended.Connect(
            [this](const Objects::ObjectPtr& item, std::int32_t index, bool after) {
                Record("Appended", item, index, after ? "true" : "false");
            });
        list->Removed.Connect(
            [this](const Objects::ObjectPtr& item, std::int32_t index, bool after) {
                Record("Removed", item, index, after ? "true" : "false");
            });
        list->IndexRenamed.Connect(
            [this](const Objects::ObjectPtr& item, std::int32_t index, const std::string& key) {
                Record("IndexRenamed", item, index, key);
            });
        list->KeyRenamed.Connect(
            [this](const Objects::ObjectPtr& item, std::int32_t index, const std::string& key) {
                Record("KeyRenamed", item, index, key);
            });
    }

    // Gives lines such as "IndexRenamed(c,2,kc)"; the last part is the key for renames and "true"
    // or "false" for the phase of an append or removal.
    void Record(const std::string& event, const Objects::ObjectPtr& item, std::int32_t index,
                const std::string& last) {
        events.push_back(event + "(" + NameOf(item) + "," + std::to_string(index) + "," + last +
                         ")");
    }

    // Returns the new item so that a test can follow its references. When Append throws, the item
    // is simply released.
    Objects::ObjectPtr Add(const std::string& name, const std::string& key = {}) {
        auto thing = std::make_shared<Thing>(name);
        list->Append(thing, key);
        return thing;
    }

    // Fills a, b, c, d under the keys ka .. kd and forgets their events.
    void FillFour() {
        for (std::string name : {"a", "b", "c", "d"})
            Add(name, "k" + name);
        events.clear();
    }

    // Walks the copy returned by NewEnum, in position order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& item : list->NewEnum())
            names.push_back(NameOf(item));
        return names;
    }

    // Held by a shared pointer because Append and Remove lock weak_from_this to stay alive during
    // their events; on a list without a shared owner that lock would yield null and protect
    // nothing.
    std::shared_ptr<Objects> list = std::make_shared<Objects>();
    std::vector<std::string> events;
};

// The collection's errors +1 to +4, each with its fixed text.
void ExpectObjectsError(std::uint32_t n, const std::function<void()>& call) {
    static const char* const texts[] = {
        "Key is not unique to the collection.",
        "An invalid index was specified.",
        "Empty (Nothing) reference cannot be used.",
        "Property/method cannot be accessed while in an event.",
    };
    // Takes n from 1 to 4: n = 2 expects number 0x80040002 and texts[1], the invalid-index text.
    platform::testing::ExpectComError(call, 0x80040000u + n, "Objects", texts[n - 1]);
}

} // namespace

// The item is not yet stored at the first event, hence index 0; with two entries already there,
// the second event reports 2 + 1 = 3.
TEST_F(ObjectsTest, AppendAnnouncesBeforeAndAfter) {
    Add("a");
    Add("b");
    events.clear();
    Add("x", "kx");
    EXPECT_EQ(events, (std::vector<std::string>{"Appended(x,0,false)", "Appended(x,3,true)"}));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(NameOf(list->Item("kx")), "x");
}

// The item and key are the ones given, even when a handler changes the caller's variables.
TEST_F(ObjectsTest, AppendStoresWhatItWasGivenWhateverAHandlerChanges) {
    Objects::ObjectPtr item = std::make_shared<Thing>("a");
    std::string key = "ka";
    // Both variables change in the first event, before anything is stored. Append took its
    // parameters by value, so it still pushes "a" and "ka" afterwards.
    list->Appended.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool after) {
        if (!after) {
            item.reset();
            key = "other";
        }
    });
    list->Append(item, key);
    EXPECT_EQ(events, (std::vector<std::string>{"Appended(a,0,false)", "Appended(a,1,true)"}));
    EXPECT_EQ(NameOf(list->Item("ka")), "a");
}

TEST_F(ObjectsTest, RemoveRenumbersEveryLaterEntryBeforeTheEntryLeaves) {
    FillFour();
    // While the later entries are renumbered they still stand at their old positions.
    std::vector<std::string> seen;
    // Removing b first copies kc to position 2 and announces c there, while position 2 still holds
    // b and position 3 holds c: "bc/kc/4". The next step gives "cd/kd/4". The count stays 4
    // because the entry is erased only after the loop.
    list->IndexRenamed.Connect(
        [&](const Objects::ObjectPtr&, std::int32_t index, const std::string&) {
            seen.push_back(NameOf(list->Item(index)) + NameOf(list->Item(index + 1)) + "/" +
                           list->ListKey(index) + "/" + std::to_string(list->Count()));
        });
    list->Remove(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Removed(b,2,false)", "IndexRenamed(c,2,kc)",
                                                "IndexRenamed(d,3,kd)", "Removed(b,0,true)"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"bc/kc/4", "cd/kd/4"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(list->ListKey(2), "kc");
    EXPECT_EQ(list->ListKey(3), "kd");
    EXPECT_EQ(NameOf(list->Item("kd")), "d");
    // The key kb was overwritten by kc during the move, so it no longer resolves.
    ExpectObjectsError(2, [&] { list->Item("kb"); });
}

// Each removal takes the current last entry, so the renumbering loop has nothing to visit and no
// IndexRenamed line appears.
TEST_F(ObjectsTest, ClearRemovesFromTheEndWithoutRenumbering) {
    Add("a");
    Add("b");
    Add("c");
    events.clear();
    list->Clear();
    EXPECT_EQ(events, (std::vector<std::string>{"Removed(c,3,false)", "Removed(c,0,true)",
                                                "Removed(b,2,false)", "Removed(b,0,true)",
                                                "Removed(a,1,false)", "Removed(a,0,true)"}));
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ObjectsTest, KeyRenameIsAnnouncedEvenWhenUnchanged) {
    FillFour();
    list->SetListKey(2, "new");
    // The index text resolves to position 2, and a value equal to the entry's own key skips the
    // uniqueness check; without that exception the entry would collide with itself. The event is
    // raised all the same.
    list->SetListKey("new", "new");
    list->SetListKey(3, "");
    // Position 3 already has an empty key; empty values are exempt from the uniqueness check.
    list->SetListKey(4, "");
    EXPECT_EQ(events, (std::vector<std::string>{"KeyRenamed(b,2,new)", "KeyRenamed(b,2,new)",
                                                "KeyRenamed(c,3,)", "KeyRenamed(d,4,)"}));
    EXPECT_EQ(list->ListKey(2), "new");
    EXPECT_EQ(list->ListKey(3), "");
    events.clear();
    // The duplicate is found before the key is stored or announced, so ka stays and no event
    // follows.
    ExpectObjectsError(1, [&] { list->SetListKey(1, "new"); });
    EXPECT_EQ(list->ListKey(1), "ka");
    EXPECT_TRUE(events.empty());
}

// Looking up an empty key gives position 0, which fails as an invalid index even though two
// entries carry that key.
TEST_F(ObjectsTest, KeysAreExactAndTheEmptyKeyRepeatsButIsNeverFound) {
    Add("lower", "key");
    Add("upper", "KEY");
    Add("one");
    Add("two", "");
    EXPECT_EQ(NameOf(list->Item("key")), "lower");
    EXPECT_EQ(NameOf(list->Item("KEY")), "upper");
    ExpectObjectsError(2, [&] { list->Item("Key"); });
    ExpectObjectsError(2, [&] { list->Item(""); });
    EXPECT_EQ(list->Count(), 4);
}

struct IndexCase {
    const char* name;
    Variant index;
    std::string expected; // the name found, or "" for the invalid-index error
};

TEST_F(ObjectsTest, IndexConversionFromEachKind) {
    // The first entry has the key "2" so that text and number part ways: Variant("2") finds
    // position 1, while the number 2 finds position 2.
    Add("one", "2");
    Add("two");
    Add("three", "x");
    const std::vector<IndexCase> cases = {
        {"long", Variant(std::int32_t{3}), "three"},
        {"short", Variant(std::int16_t{2}), "two"},
        {"fraction rounds", Variant(1.4), "one"},
        {"half to even up", Variant(1.5), "two"},
        {"half to even down", Variant(2.5), "two"},
        {"text is a key, never a number", Variant("2"), "one"},
        {"key", Variant("x"), "three"},
        {"zero", Variant(std::int32_t{0}), ""},
        {"negative", Variant(std::int32_t{-1}), ""},
        {"past the end", Variant(std::int32_t{4}), ""},
        {"true is -1", Variant(true), ""},
        {"false is 0", Variant(false), ""},
        {"empty is 0", Variant(), ""},
        {"unknown key", Variant("X"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected.empty())
            ExpectObjectsError(2, [&] { list->Item(c.index); });
        else
            EXPECT_EQ(NameOf(list->Item(c.index)), c.expected);
    }
}

TEST_F(ObjectsTest, UnconvertibleIndexFailsWithTheConversionsOwnError) {
    Add("a");
    events.clear();
    // These values fail inside ToLong, before the range check, so the conversion's error arrives
    // instead of the invalid-index one. 1e12 is beyond the 32-bit maximum of 2147483647.
    const std::vector<std::pair<Variant, std::uint32_t>> cases = {
        {Variant::Null(), platform::runtime::InvalidUseOfNull},
        {Variant::Missing(), platform::runtime::TypeMismatch},
        {Variant(std::make_shared<Thing>("o")), platform::runtime::TypeMismatch},
        {Variant(1e12), platform::runtime::Overflow},
    };
    for (const auto& [index, number] : cases) {
        // The inner catch checks the number and then rethrows, because EXPECT_THROW must still see
        // the exception leave the statement.
        EXPECT_THROW(
            try { list->Remove(index); } catch (const platform::ComError& error) {
                EXPECT_EQ(error.Number(), number);
                throw;
            },
            platform::ComError);
    }
    EXPECT_EQ(list->Count(), 1);
    EXPECT_TRUE(events.empty());
}

// Each call fails in its checks, which come before the in-event mark, the first event and any
// change to the entries.
TEST_F(ObjectsTest, FailedCallsChangeNothingAndRaiseNothing) {
    Add("a", "ka");
    events.clear();
    ExpectObjectsError(3, [&] { list->Append(nullptr, "new"); });
    ExpectObjectsError(1, [&] { Add("b", "ka"); });
    ExpectObjectsError(2, [&] { list->Remove(2); });
    ExpectObjectsError(2, [&] { list->ListKey(0); });
    ExpectObjectsError(2, [&] { list->SetListKey("nope", "k"); });
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list->Count(), 1);
    Add("c", "kc"); // nothing is left marked
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(ObjectsTest, AppendAndRemoveAreRefusedFromTheirOwnEvents) {
    FillFour();
    std::vector<std::uint32_t> refused;
    auto tryAll = [&] {
        // The unary plus turns each lambda into a plain function pointer, giving the braced list a
        // single element type. Clear is refused through its first Remove, which needs a non-empty
        // list; at least four entries are present in every event here.
        for (auto call : {+[](Objects& l) { l.Append(std::make_shared<Thing>("z")); },
                          +[](Objects& l) { l.Remove(1); }, +[](Objects& l) { l.Clear(); }}) {
            try {
                call(*list);
            } catch (const platform::ComError& error) {
                refused.push_back(error.Number());
            }
        }
    };
    list->Appended.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool) { tryAll(); });
    list->Removed.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool) { tryAll(); });
    list->IndexRenamed.Connect(
        [&](const Objects::ObjectPtr&, std::int32_t, const std::string&) { tryAll(); });
    Add("e");        // two Appended events
    list->Remove(4); // Removed, IndexRenamed for e, Removed
    // Five events with three attempts each give 15 refusals. They are caught inside the handler,
    // so the outer append and removal still complete.
    EXPECT_EQ(refused, std::vector<std::uint32_t>(5 * 3, 0x80040004u));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "e"}));
}

TEST_F(ObjectsTest, ListKeyWorksFromInsideAnAppendedHandler) {
    list->Appended.Connect([&](const Objects::ObjectPtr&, std::int32_t index, bool after) {
        // SetListKey does not check the in-event mark, so it works here. It must wait for the
        // second event: the first passes index 0, which would fail as invalid.
        if (after)
            list->SetListKey(index, "given");
    });
    Add("a");
    EXPECT_EQ(events, (std::vector<std::string>{"Appended(a,0,false)", "Appended(a,1,true)",
                                                "KeyRenamed(a,1,given)"}));
    EXPECT_EQ(list->ListKey(1), "given");
}

// SetListKey does not set the in-event mark either, so an append from its handler is accepted when
// no Append or Remove is running.
TEST_F(ObjectsTest, KeyRenamedHandlerMayAppendOutsideAnyOtherEvent) {
    list->KeyRenamed.Connect([&](const Objects::ObjectPtr&, std::int32_t, const std::string&) {
        if (list->Count() == 1)
            Add("b");
    });
    Add("a");
    list->SetListKey(1, "k");
    EXPECT_EQ(list->Count(), 2);
}

// A throwing handler leaves the collection whole, either as before or as after, and unmarked.
TEST_F(ObjectsTest, ThrowingHandlerLeavesTheCollectionWholeAndUnmarked) {
    FillFour();
    struct Boom {};
    std::string failAt;
    auto maybeThrow = [&](const std::string& at) {
        if (at == failAt)
            throw Boom{};
    };
    list->Appended.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool after) {
        maybeThrow(after ? "appended after" : "appended before");
    });
    list->Removed.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool after) {
        maybeThrow(after ? "removed after" : "removed before");
    });
    list->IndexRenamed.Connect(
        [&](const Objects::ObjectPtr&, std::int32_t index, const std::string&) {
            maybeThrow("renamed " + std::to_string(index));
        });

    // The first throw comes before the item is stored, so the count stays 4. The second comes
    // after, so x remains as the fifth entry.
    failAt = "appended before";
    EXPECT_THROW(Add("x", "kx"), Boom);
    EXPECT_EQ(list->Count(), 4);
    failAt = "appended after";
    EXPECT_THROW(Add("x", "kx"), Boom);
    EXPECT_EQ(NameOf(list->Item("kx")), "x");

    // At "renamed 3" the keys already read ka, kc, kd, kd, kx. Remove restores its saved copy
    // before rethrowing, so each key again matches its item.
    for (std::string at : {"removed before", "renamed 3"}) {
        SCOPED_TRACE(at);
        failAt = at;
        EXPECT_THROW(list->Remove(2), Boom);
        EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "x"}));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(list->ListKey(i), "k" + Names()[i - 1]);
    }
    // By the last event the entry has been erased, so this exception leaves the removal in force.
    failAt = "removed after";
    EXPECT_THROW(list->Remove(2), Boom);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d", "x"}));
    EXPECT_EQ(list->ListKey(2), "kc");
    failAt.clear();
    list->Remove("kx"); // the mark was cleared on every way out
    EXPECT_EQ(list->Count(), 3);
}

// A use count of 1 shows that the list gave up its reference and only the local variable still
// holds the item.
TEST_F(ObjectsTest, ReleaseRaisesNoEventAndDropsTheEntries) {
    auto thing = Add("a");
    events.clear();
    std::weak_ptr<Objects> watch = list;
    list.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(thing.use_count(), 1);
}

TEST_F(ObjectsTest, HandlerMayDropTheLastReferenceWhileTheCollectionRaises) {
    Add("a");
    list->Removed.Connect([&](const Objects::ObjectPtr&, std::int32_t, bool) { list.reset(); });
    // The handler empties the member during the first event. Remove's own reference keeps the
    // object alive until the in-event mark is cleared; after the call this pointer may dangle and
    // is not used again.
    auto* raw = list.get();
    raw->Remove(1);
    EXPECT_EQ(list, nullptr);
}

// With no handler connected the argument stays null. The handler holds the owner weakly, so
// connecting it does not prolong the owner's life and the answer becomes null once the owner is
// gone.
TEST_F(ObjectsTest, ParentWrapperAsksTheOwner) {
    EXPECT_EQ(list->ParentWrapper(), nullptr);
    auto owner = std::make_shared<Thing>("owner");
    std::weak_ptr<Thing> weakOwner = owner;
    list->RequestParentWrapper.Connect(
        [weakOwner](Objects::ObjectPtr& parent) { parent = weakOwner.lock(); });
    EXPECT_EQ(list->ParentWrapper(), owner);
    owner.reset();
    EXPECT_EQ(list->ParentWrapper(), nullptr);
}
