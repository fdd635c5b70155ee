/*
 * Checks the collection's key matching, index conversion, errors and renumbering. The tests share
 * a fixture of four entries, and ErrorOf runs a failing call, checks the source named in its error
 * and returns the number for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/ComError.h"
#include "platform/core/KeyedCollection.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/testing/RaisedError.h"

using platform::KeyedCollection;
using platform::Variant;

namespace {

std::uint32_t ErrorOf(const std::function<void()>& call) {
    const platform::ComError error = platform::testing::RaisedError(call);
    // Null fails inside the Variant's own conversion, which knows nothing of the collection, so
    // that error does not name "Owner".
    if (error.Number() != platform::runtime::InvalidUseOfNull) {
        EXPECT_EQ(error.Source(), "Owner");
    }
    return error.Number();
}

class KeyedCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions 2 and 3 have no key, one by leaving it out and one by an empty text; the
        // second is accepted because Find answers 0 for the empty key.
        list.Add("a", "Alpha");
        list.Add("b");
        list.Add("c", "");
        list.Add("d", "Delta");
    }
    KeyedCollection<std::string> list{"Owner"};
};

} // namespace

TEST_F(KeyedCollectionTest, KeysMatchFoldingAsciiLettersOnly) {
    EXPECT_EQ(list.Item("ALPHA"), "a");
    EXPECT_EQ(list.Item("delta"), "d");
    EXPECT_EQ(ErrorOf([&] { list.Add("x", "aLpHa"); }), platform::runtime::KeyAlreadyAssociated);
    // The refused Add changed nothing, because the key is checked before the entry is stored.
    EXPECT_EQ(list.Count(), 4);
    list.Add("e", "\xC3\x84rger"); // only ASCII letters fold
    // The two keys differ in their second byte, 0x84 against 0xA4, which lies outside ASCII and is
    // compared as it stands.
    EXPECT_EQ(ErrorOf([&] { list.Item("\xC3\xA4rger"); }), platform::runtime::InvalidProcedureCall);
    EXPECT_TRUE(platform::SameKey("Step-1", "sTEP-1"));
    EXPECT_FALSE(platform::SameKey("a", "ab"));
}

TEST_F(KeyedCollectionTest, EmptyKeyRepeatsAndIsNeverFound) {
    list.Add("e", "");
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Find(""), 0);
    EXPECT_EQ(ErrorOf([&] { list.Item(""); }), platform::runtime::InvalidProcedureCall);
}

TEST_F(KeyedCollectionTest, IndexResolution) {
    // Position 5 is one past the four entries, and true converts to -1, which is below the first
    // position.
    const std::vector<std::pair<Variant, std::uint32_t>> failing = {
        {Variant(std::int32_t{0}), platform::runtime::SubscriptOutOfRange},
        {Variant(std::int32_t{5}), platform::runtime::SubscriptOutOfRange},
        {Variant(true), platform::runtime::SubscriptOutOfRange},
        {Variant("2"), platform::runtime::InvalidProcedureCall}, // text is a key
        {Variant("Gamma"), platform::runtime::InvalidProcedureCall},
        {Variant::Null(), platform::runtime::InvalidUseOfNull},
    };
    for (const auto& failure : failing) {
        const Variant& index = failure.first;
        EXPECT_EQ(ErrorOf([&] { list.Item(index); }), failure.second) << index.ToString();
    }
    // The index 2.5 rounds to the even 2, the position of "b".
    EXPECT_EQ(list.Item(2.5), "b");
    EXPECT_EQ(list.Item(std::int16_t{4}), "d");
}

TEST_F(KeyedCollectionTest, RemovalRenumbersAndIdentityFindsTheEntry) {
    // Removing position 1 moves the other entries down by one together with their keys, so "Delta"
    // goes from 4 to 3.
    list.Remove("alpha");
    EXPECT_EQ(list.At(1), "b");
    EXPECT_EQ(list.KeyAt(3), "Delta");
    EXPECT_EQ(list.PositionOf("d"), 3);
    EXPECT_EQ(list.PositionOf("a"), 0);
    // Position 4 was valid before the removal and is now one past the end.
    EXPECT_EQ(ErrorOf([&] { list.RemoveAt(4); }), platform::runtime::SubscriptOutOfRange);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"b", "c", "d"}));
}
