/*
 * Tests the in-memory INI store on its own. It covers how a CIniInfoData decides whether its value
 * is a number, and how a CIniInfoManager keeps entries in insertion order, looks them up by exact
 * section or key, and clears them. The last test calls Instance() from eight threads at once. It
 * checks that every thread gets the same store and that no added entry is lost.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "config/ini_info_manager.h"

namespace {

struct NumberCase {
    const char* value;
    bool isNumber;
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ClassifiesValue) {
    const CIniInfoData entry("S", "k", GetParam().value);
    EXPECT_EQ(entry.isNumber, GetParam().isNumber) << '"' << GetParam().value << '"';
}

// The expected rule is that the whole value, apart from outer whitespace, must read as one finite
// decimal number. So "1e3" and "-3" pass, and "1e-400" passes even though it underflows. Version
// strings like "14.1.2", hex "0x10", "inf" and "1e400" (beyond the range of a double) fail.
INSTANTIATE_TEST_SUITE_P(Values, NumberRule,
                         ::testing::Values(NumberCase{"1", true}, NumberCase{"2108", true},
                                           NumberCase{"0", true}, NumberCase{"1.5", true},
                                           NumberCase{"-3", true}, NumberCase{" 2 ", true},
                                           NumberCase{"\t7\t", true}, NumberCase{"1e3", true},
                                           NumberCase{"14.1.2", false},
                                           NumberCase{"1.1.17.2108", false},
                                           NumberCase{"", false}, NumberCase{" ", false},
                                           NumberCase{"QX7zOffset", false},
                                           NumberCase{"42abc", false}, NumberCase{"1 2", false},
                                           NumberCase{"0x10", false},
                                           // The edges of the stream's syntax.
                                           NumberCase{".5", true}, NumberCase{"5.", true},
                                           NumberCase{"+5.e-3", true}, NumberCase{"1e-400", true},
                                           NumberCase{"\r\n1\v\f", true},
                                           NumberCase{".", false}, NumberCase{"+", false},
                                           NumberCase{"1e", false}, NumberCase{"1e+", false},
                                           NumberCase{".e3", false}, NumberCase{"1e400", false},
                                           NumberCase{"-1e400", false}, NumberCase{"inf", false},
                                           NumberCase{"nan", false}, NumberCase{"1,5", false},
                                           NumberCase{"--1", false}, NumberCase{"1e5e5", false}));

TEST(IniInfoData, NewEntryIsEmpty) {
    const CIniInfoData entry;
    EXPECT_TRUE(entry.section.empty());
    EXPECT_TRUE(entry.key.empty());
    EXPECT_TRUE(entry.value.empty());
    EXPECT_FALSE(entry.isNumber);
}

class Store : public ::testing::Test {
protected:
    // Five entries over three sections, with DisplayName in two sections and the QUXLAN_INFO
    // entries broken up by others, so the order and first-match rules become visible.
    void SetUp() override {
        store.AddEntry("QUXLAN_INFO", "DisplayName", "Quxlan");
        store.AddEntry("QUXLAN_INFO", "NoModify", "1");
        store.AddEntry("OFFSET_FLAG", "flag", "QX7zOffset");
        store.AddEntry("SECOND", "DisplayName", "later");
        store.AddEntry("QUXLAN_INFO", "Publisher", "Maker");
    }
    CIniInfoManager store;
};

TEST_F(Store, SectionEntriesComeInStoreOrder) {
    std::vector<const CIniInfoData*> entries;
    store.GetSectionEntries("QUXLAN_INFO", entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->key, "DisplayName");
    EXPECT_EQ(entries[1]->key, "NoModify");
    EXPECT_TRUE(entries[1]->isNumber);
    EXPECT_EQ(entries[2]->key, "Publisher");
}

TEST_F(Store, SectionNameMustMatchExactly) {
    // The vector starts with one null element, so an empty result shows that GetSectionEntries
    // clears it before filling it.
    std::vector<const CIniInfoData*> entries{nullptr};
    for (const char* name : {"quxlan_info", "QUXLAN_INFO ", "QUXLAN", ""}) {
        store.GetSectionEntries(name, entries);
        EXPECT_TRUE(entries.empty()) << name;
    }
}

TEST_F(Store, KeyLookupTakesEarlierSectionAndIgnoresCaseMismatch) {
    CIniInfoData entry;
    ASSERT_TRUE(store.FindEntryByKey("DisplayName", entry));
    EXPECT_EQ(entry.section, "QUXLAN_INFO");
    EXPECT_EQ(entry.value, "Quxlan");

    // A failed lookup must leave the output entry exactly as it was passed in.
    CIniInfoData untouched("before", "k", "v");
    EXPECT_FALSE(store.FindEntryByKey("displayname", untouched));
    EXPECT_EQ(untouched.section, "before");
    EXPECT_EQ(untouched.value, "v");
}

TEST_F(Store, ClearEmptiesTheStore) {
    store.ClearEntries();
    EXPECT_EQ(store.EntryCount(), 0u);
    CIniInfoData entry;
    EXPECT_FALSE(store.FindEntryByKey("flag", entry));
}

TEST(StoreInstance, FirstUseFromManyThreadsMakesOneStore) {
    constexpr int kThreads = 8;
    constexpr int kEntriesEach = 500;
    std::vector<CIniInfoManager*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            CIniInfoManager& store = CIniInfoManager::Instance();
            seen[t] = &store;
            std::vector<const CIniInfoData*> entries;
            for (int i = 0; i < kEntriesEach; ++i) {
                // Each thread adds to its own section and lists that section after every add, so
                // adding and listing run side by side across threads.
                store.AddEntry("T" + std::to_string(t), "k", std::to_string(i));
                store.GetSectionEntries("T" + std::to_string(t), entries);
            }
        });
    }
    for (auto& thread : threads) thread.join();

    CIniInfoManager& store = CIniInfoManager::Instance();
    for (CIniInfoManager* instance : seen) EXPECT_EQ(instance, &store);
    // 8 threads times 500 entries each gives 4000; any lower count means an add was lost.
    EXPECT_EQ(store.EntryCount(), static_cast<std::size_t>(kThreads * kEntriesEach));
    std::vector<const CIniInfoData*> entries;
    store.GetSectionEntries("T3", entries);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntriesEach));
    // The last entry of T3 holds "499", so each thread's entries stay in the order that thread
    // added them.
    EXPECT_EQ(entries.back()->value, std::to_string(kEntriesEach - 1));
    // This is the shared instance, so it is emptied before any later test uses it.
    store.ClearEntries();
}

}  // namespace
