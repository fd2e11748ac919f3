#include <map>

#include <gmock/gmock.h>

#include "core/PrefsUtil.h"
#include "support/TestGame.h"

namespace overture {
namespace {

using engine::KeyValueStore;

enum class Quality { Low, High = 3 };

TEST(PrefsUtil, OnlyAStoredOneIsTrueAndMinusOneIsUnset) {
    const test::TestGame game;
    const auto withEachDefault = [] {
        return std::pair(PrefsUtil::GetBool("k", false), PrefsUtil::GetBool("k", true));
    };
    EXPECT_EQ(withEachDefault(), std::pair(false, true));
    for (const int stored : {-2, -1, 0, 1, 2}) {
        KeyValueStore::SetInt("k", stored);
        EXPECT_EQ(withEachDefault(), std::pair(stored == 1, stored == 1 || stored == -1)) << stored;
    }
    PrefsUtil::SetBool("k", false);
    EXPECT_EQ(KeyValueStore::GetInt("k", 9), 0);
}

TEST(PrefsUtil, AnEnumerationIsItsInteger) {
    const test::TestGame game;
    EXPECT_EQ(PrefsUtil::GetEnum("k", Quality::High), Quality::High);
    KeyValueStore::SetText("k", "High");
    EXPECT_EQ(PrefsUtil::GetEnum("k", Quality::High), Quality::Low);
    PrefsUtil::SetEnum("k", Quality::High);
    EXPECT_EQ(KeyValueStore::GetInt("k"), 3);
    EXPECT_EQ(PrefsUtil::GetEnum("k", Quality::Low), Quality::High);
}

TEST(PrefsUtil, ADictionaryIsParsedOnceAndEmptyWhenUnreadable) {
    const test::TestGame game;
    using Stars = std::map<int, std::string>;
    std::optional<Stars> cache, fresh;
    PrefsUtil::GetDictionary("k", cache)[4] = "gold";
    PrefsUtil::SetDictionary("k", *cache);
    EXPECT_EQ(KeyValueStore::GetText("k"), R"({"4":"gold"})");
    EXPECT_EQ(PrefsUtil::GetDictionary("k", fresh), cache);

    for (const char* damaged : {"abc", R"({"1":"a","x":"b"})"}) {
        KeyValueStore::SetText("k", damaged);
        fresh.reset();
        PrefsUtil::GetDictionary("k", fresh);
        EXPECT_EQ(fresh, Stars());
    }
    EXPECT_EQ(PrefsUtil::GetDictionary("k", cache).at(4), "gold");
}

}  // namespace
}  // namespace overture
