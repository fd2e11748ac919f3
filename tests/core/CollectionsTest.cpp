/*
 * Pins down the small collection helpers, above all the order in which entries come out and what
 * happens when a key or index is absent. OrderedMap comes first because the dictionary tests use
 * it to make order visible. The last test covers the placeholder syntax of CompositeFormat.
 */
#include <map>

#include <gmock/gmock.h>

#include "core/ArrayUtil.h"
#include "core/CompositeFormat.h"
#include "core/DictionaryUtil.h"
#include "core/StringKeyDictionary.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::ElementsAre, testing::Key, testing::Pair;
using Scores = OrderedMap<std::string, int>;

TEST(OrderedMap, KeepsTheOrderOfFirstAdditionThroughChangesAndCopies) {
    auto original = std::make_unique<Scores>(Scores{{"z", 1}, {"a", 2}, {"m", 3}});
    Scores copy;
    copy = *original;
    // Destroys the source so that a copy still pointing into it would be caught.
    original.reset();

    copy["z"] = 9;
    EXPECT_EQ(copy.erase("a"), 1);
    EXPECT_EQ(copy.erase("a"), 0);
    EXPECT_THAT([&] { copy.at("a"); }, Fails<KeyNotFoundError>());
    // Changing z kept its place, but a was erased and counts as new, so it moves to the end.
    copy["a"] = 4;
    EXPECT_THAT(copy, ElementsAre(Pair("z", 9), Pair("m", 3), Pair("a", 4)));
}

TEST(DictionaryUtil, CreatesOnlyWhatIsMissing) {
    Scores scores;
    int calls = 0;
    // The fallback must not be stored, or the next call would find -1 and not run its factory.
    EXPECT_EQ(DictionaryUtil::TryGet(scores, "a", -1), -1);
    EXPECT_EQ(DictionaryUtil::GetOrCreate(scores, "a", [&] { return ++calls; }), 1);
    EXPECT_EQ(DictionaryUtil::GetOrCreate(scores, "a", [&] { return ++calls; }), 1);
    EXPECT_EQ(calls, 1);

    // A key that holds a null pointer counts as missing, so the first call creates the list and
    // the second appends to it.
    std::map<int, std::shared_ptr<std::vector<int>>> lists{{1, nullptr}};
    DictionaryUtil::GetOrCreateList(lists, 1).push_back(5);
    DictionaryUtil::GetOrCreateList(lists, 1).push_back(6);
    EXPECT_THAT(*lists[1], ElementsAre(5, 6));

    std::map<int, Scores> nested;
    DictionaryUtil::GetOrCreateDic(nested, 1)["a"] = 7;
    EXPECT_EQ(DictionaryUtil::TryGet(nested[1], "a", -1), 7);
}

TEST(DictionaryUtil, FollowsTheOrderOfEnumeration) {
    Scores scores{{"z", 1}, {"m", 2}, {"a", 1}};
    // The order comes from the first map, and the second one's values do not matter.
    EXPECT_THAT(DictionaryUtil::GetCommon(scores, Scores{{"a", 0}, {"b", 0}, {"z", 0}}),
                ElementsAre(Pair("z", true), Pair("a", true)));

    // Removes only the first entry with the value: z goes and a, also 1, stays. A value that is
    // not there changes nothing.
    DictionaryUtil::RemoveByValue(scores, 1);
    DictionaryUtil::RemoveByValue(scores, 99);
    EXPECT_THAT(scores, ElementsAre(Key("m"), Key("a")));

    // The existing m is overwritten in its place and b is appended, which gives 4, 1, 3.
    DictionaryUtil::AddAllPaire(scores, {{"b", 3}, {"m", 4}});
    EXPECT_THAT(DictionaryUtil::GetValueList(scores), ElementsAre(4, 1, 3));
}

TEST(ArrayUtil, GivesTheDefaultOutsideTheList) {
    const std::vector<int> list{4, 5};
    EXPECT_EQ(ArrayUtil::TryGet(list, 1, 9), 5);
    EXPECT_EQ(ArrayUtil::TryGet(list, -1, 9), 9);
    EXPECT_EQ(ArrayUtil::TryGet(list, 2, 9), 9);
}

TEST(StringKeyDictionary, IgnoresCaseOnlyWhenAskedTo) {
    StringKeyDictionary<int> lenient(true), strict(false);
    lenient.Add("Name", 1);
    strict.Add("Name", 1);

    EXPECT_TRUE(lenient.ContainsKey("NAME"));
    EXPECT_EQ(lenient.Get("nAme"), 1);
    // The lenient dictionary stores keys in lower case, yet its error names the key as it was
    // passed.
    EXPECT_THAT(lenient, ElementsAre(Key("name")));
    EXPECT_THAT([&] { lenient.Add("NAME", 2); }, Fails<ArgumentError>("NAME"));
    EXPECT_FALSE(strict.ContainsKey("NAME"));
    EXPECT_THAT([&] { strict.Get("name"); }, Fails<KeyNotFoundError>());
}

TEST(CompositeFormat, FillsPlaceholdersAndRefusesOtherBraces) {
    const std::vector<std::string> arguments{"{1}", "中文"};
    // An inserted argument is not scanned again, so the text {1} survives, and a number format has
    // no effect on a string.
    EXPECT_EQ(CompositeFormat("{1}, {0} and {1:F2}", arguments), "中文, {1} and 中文");
    EXPECT_EQ(CompositeFormat("{{{1}}} {{0}}", arguments), "{中文} {0}");
    // Widths count characters, not bytes: 中文 is 2 wide, so width 4 adds two spaces before it and
    // -3 adds one after. A width that is too small cuts nothing.
    EXPECT_EQ(CompositeFormat("[{1,4}][{1,-3}][{1,1}]", arguments), "[  中文][中文 ][中文]");

    for (const char* format :
         {"{", "}", "{}", "{2}", "{a}", "{-0}", "{0", "{0}}", "{0,}", "{0,1,2}", "{0:{}"}) {
        EXPECT_THAT([&] { CompositeFormat(format, arguments); }, Fails<FormatError>(format));
    }
}

}  // namespace
}  // namespace overture::test
