/*
 * Checks a dictionary that keeps its entries in an ordered list and also finds each key's position
 * in that list. Tests write through the dictionary's methods, or fill the list directly and call
 * OnAfterDeserialize to rebuild the lookup, then compare the two sides. A removal is the delicate
 * case, because the positions behind the removed entry have to move down.
 */
#include "core/data/generic_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dict = GenericDictionary<std::string, int>;

std::vector<std::string> ListKeys(const Dict& d) {
    std::vector<std::string> keys;
    for (const auto& e : d.list()) keys.push_back(e.Key);
    return keys;
}

/// The stored positions agree with the list for every indexed key.
void ExpectIndexMatchesList(const Dict& d) {
    for (const auto& [key, value] : d) {
        auto idx = d.IndexOf(key);
        ASSERT_TRUE(idx.has_value()) << key;
        // The bound is asserted before the list is indexed, since a stale position could point
        // past the end.
        ASSERT_LT(*idx, d.list().size());
        EXPECT_EQ(d.list()[*idx].Key, key);
        EXPECT_EQ(d.list()[*idx].Value, value);
    }
}

TEST(GenericDictionary, RemoveShiftsLaterPositions) {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_EQ(ListKeys(d), (std::vector<std::string>{"a", "c"}));
    // "c" was added at position 2 and must move to 1 once "b" is gone from position 1.
    EXPECT_EQ(d.IndexOf("c"), 1u);
    EXPECT_FALSE(d.Remove("b"));
    ExpectIndexMatchesList(d);
}

TEST(GenericDictionary, WritingKeepsPlaceOrAppends) {
    Dict d;
    d.Set("a", 1);
    d.Set("b", 2);
    // Writing a present key overwrites its value in place: "a" stays at position 0 and does not
    // move behind "b".
    d.Set("a", 10);
    EXPECT_EQ(ListKeys(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.list()[0].Value, 10);
    EXPECT_EQ(d.Get("a"), 10);
    EXPECT_THROW(d.Get("zz"), std::out_of_range);
}

TEST(GenericDictionary, AddOfAPresentKeyChangesNothing) {
    Dict d;
    d.Add("a", 1);
    EXPECT_THROW(d.Add("a", 2), std::invalid_argument);
    EXPECT_EQ(d.Count(), 1u);
    EXPECT_EQ(d.list().size(), 1u);
    EXPECT_EQ(d.Get("a"), 1);
}

TEST(GenericDictionary, RebuildWithARepeatedKeyKeepsTheFirst) {
    Dict d;
    d.list() = {{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.keyCollision());
    EXPECT_EQ(d.Get("a"), 1);
    // The list keeps all four entries, the second "a" included, while Count covers just the three
    // distinct keys.
    EXPECT_EQ(d.list().size(), 4u);
    EXPECT_EQ(d.Count(), 3u);
    // Removing around the unindexed duplicate must leave every stored position right.
    EXPECT_TRUE(d.Remove("a"));
    ExpectIndexMatchesList(d);
    EXPECT_TRUE(d.Remove("b"));
    ExpectIndexMatchesList(d);
    EXPECT_EQ(d.Get("c"), 4);
    d.Set("c", 5);
    EXPECT_EQ(d.list()[*d.IndexOf("c")].Value, 5);
}

TEST(GenericDictionary, PairOperationsCompareValues) {
    Dict d;
    d.Add(std::pair<std::string, int>{"a", 1});
    EXPECT_TRUE(d.Contains({"a", 1}));
    EXPECT_FALSE(d.Contains({"a", 2}));
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>{"a", 2}));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(d.Count(), 0u);
}

TEST(GenericDictionary, CopyToChecksItsTarget) {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    std::vector<std::pair<std::string, int>> out(3);
    EXPECT_THROW(d.CopyTo({}, 0), std::invalid_argument);
    EXPECT_THROW(d.CopyTo(out, -1), std::out_of_range);
    // Two entries starting at 2 need slots 2 and 3, but the target ends at slot 2.
    EXPECT_THROW(d.CopyTo(out, 2), std::invalid_argument);
    d.CopyTo(out, 1);
    EXPECT_EQ(out[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(out[2], (std::pair<std::string, int>{"b", 2}));
}

TEST(GenericDictionary, ClearKeepsTheCollisionFlag) {
    Dict d;
    d.list() = {{"a", 1}, {"a", 2}};
    d.OnAfterDeserialize();
    d.Clear();
    EXPECT_TRUE(d.keyCollision());
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_TRUE(d.list().empty());
}

}  // namespace
