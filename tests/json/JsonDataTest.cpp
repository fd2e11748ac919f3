/*
 * Checks the nodes of a JSON tree: how lists and objects keep their order and find entries, which
 * values a node takes or refuses, and how the text written for a tree is kept and renewed. The
 * tests build trees from text or node by node, change them through shared references and compare
 * what is written afterwards. Since one node may stand in several trees, a change made through one
 * has to show in the others. The later tests carry this across threads and beyond the life of the
 * tree, where a kept node, name or text must still be whole.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <concepts>
#include <functional>
#include <thread>
#include <utility>

#include "json/JsonData.h"
#include "json/JsonMapper.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;
using testing::ElementsAre;

// Strings may stand in single quotes, which keeps the inputs below short. Empty text gives a node
// that writes as empty text, not a null reference.
JsonRef Tree(std::string_view text) {
    return JsonMapper::Instance().ToObject(text);
}

// A name that comes again takes the new value but keeps its first place, both in reading and in
// Set: b is read as 1 and then 3, and still stands before a.
TEST(JsonData, MembersKeepTheOrderOfTheirFirstAddition) {
    const JsonRef object = Tree("{'b':1,'a':2,'b':3}");
    object->Set("c", nullptr);
    object->Set("a", "x");
    EXPECT_EQ(object->ToJson(), R"({"b":3,"a":"x","c":null})");
    // The names axb and ayb differ only in the middle, and the empty name counts as a name like
    // the others, so it too is replaced and not added twice.
    EXPECT_EQ(Tree("{'axb':1,'ayb':2,'':3,'axb':4,'':5}")->ToJson(), R"({"axb":4,"ayb":2,"":5})");

    // Removal gives up the place, so b comes back at the end. The order goes from a, c to a, c, b,
    // then a, d, c, b, and removing position 2 takes out c.
    object->RemoveKey("b");
    object->Add("b", true);
    object->Insert(1, "d", 1.0);
    object->Set(0, std::int64_t{1} << 40);
    object->RemoveAt(2);
    EXPECT_EQ(object->ToJson(), R"({"a":1099511627776,"d":1.0,"b":true})");
    EXPECT_THAT(object->Keys(), ElementsAre("a", "d", "b"));
    EXPECT_EQ(object->Values()[1], object->ToDictionary().at("d"));

    EXPECT_THROW(object->Add("a", 1), ArgumentError);
    EXPECT_THROW(object["z"], KeyNotFoundError);
    EXPECT_THROW(object[3], OutOfRangeError);
    // Find answers an absent name with an empty reference where the index operator throws. Going
    // on through that empty reference is an error of its own.
    EXPECT_FALSE(object->Find("z"));
    EXPECT_THROW(object->Find("z")["deeper"], NullValueError);
}

// A scan for each member would take minutes.
TEST(JsonData, AHugeObjectIsReadInLinearTimeAndStaysConsistent) {
    constexpr int kCount = 100'000;
    std::string text = "{";
    // Each name occurs twice, first with i and then with kCount + i, so key7 ends up as 100007.
    for (int i = 0; i < 2 * kCount; ++i) text += fmt::format("'key{}':{},", i % kCount, i);
    // Turns the last comma into the closing brace.
    text.back() = '}';
    const JsonRef object = Tree(text);
    object->RemoveKey("key5");
    object->Insert(100, "new", -1);

    // One member went and one came, so the count is unchanged.
    EXPECT_EQ(object->Count(), kCount);
    EXPECT_FALSE(object->HasKey("key5"));
    EXPECT_EQ(object["new"], object[100]);
    // The names next to both changes are looked up: key6 to key100 have moved down by one, while
    // key101 is back at position 101 behind the new member.
    for (const int i : {0, 6, 100, 101, kCount - 1}) {
        EXPECT_EQ(object[fmt::format("key{}", i)]->ToInt(), kCount + i);
    }
}

// Asks only whether the call compiles, so that a refused argument type can be asserted below
// instead of breaking the build.
template <class Child>
concept Addable = requires(JsonData& parent, Child child) { parent.Add(child); };
template <class Position>
concept Indexable = requires(JsonData& node, Position position) { node[position]; };
/// The literal 0 is also a null pointer, and so could be a key.
template <class Node>
concept IndexableByZero = requires(Node& node) { node[0]; };

// A pointer would otherwise become a flag, and the parent would hold `true` in place of the child.
static_assert(!Addable<JsonData*> && !Addable<const JsonData*> && !Addable<int*>);
// A raw pointer must not slip in by way of a reference either.
static_assert(!std::convertible_to<JsonData*, JsonRef>);
static_assert(Addable<JsonRef> && Addable<bool> && Addable<int> && Addable<std::int64_t> && Addable<double>);
static_assert(Addable<const char*> && Addable<std::string> && Addable<std::nullptr_t>);
// Indexable<int> does not cover this, because its position is a parameter and only the literal is
// a null pointer constant.
static_assert(IndexableByZero<JsonData> && IndexableByZero<const JsonData>);
static_assert(Indexable<int> && Indexable<std::string_view> && Indexable<const char*>);

TEST(JsonData, TakesValuesAndNodesWhereTheyAreExpected) {
    const JsonRef child = Tree("[1]");
    const JsonRef list = JsonRef::New();
    // Works on the node itself, so that its own operators are tested and not those of the
    // reference.
    JsonData& node = *list;
    // The first Add turns the new node into a list; below, the first Set turns another into an
    // object.
    node.Add(5);
    node.Add("text");
    node.Add(true);
    node.Add(child);
    node.Add(nullptr);
    EXPECT_EQ(list->ToJson(), R"([5,"text",true,[1],null])");
    EXPECT_EQ(node[3], child);
    EXPECT_EQ(std::as_const(node)[0]->ToInt(), 5);

    const JsonRef object = JsonRef::New();
    object->Set("k", true);
    // The literal 0 has to arrive as a number and not as a null text.
    object->Set("n", 0);
    EXPECT_EQ(object->ToJson(), R"({"k":true,"n":0})");
    EXPECT_TRUE((*object)[0]->GetBoolean());
    EXPECT_EQ((*object)["n"]->ToInt(), 0);
}

TEST(JsonData, ListsFindScalarsByValueAndContainersByIdentity) {
    const JsonRef list = Tree("[1,null,'a',{}]");
    // Add returns the position of the new entry, which is 4 behind the four that were read.
    EXPECT_EQ(list->Add(std::nan("")), 4);
    // A search by value still finds not-a-number, although it never compares equal to itself as a
    // double.
    EXPECT_EQ(list->IndexOf(std::nan("")), 4);
    EXPECT_EQ(list->IndexOf(nullptr), 1);
    EXPECT_EQ(list->IndexOf(list[3]), 3);
    // Another empty object is a different node, so it is not found even though it would write the
    // same text.
    EXPECT_FALSE(list->Contains(Tree("{}")));
    // The kind counts too: the list holds 1 as an int, which a long 1 does not match.
    EXPECT_FALSE(list->Contains(std::int64_t{1}));

    // Once the text is gone, the number added last stands at position 3 and is removed next,
    // leaving 1, null and the object.
    list->Remove("a");
    list->RemoveAt(3);
    list->Insert(0, false);
    EXPECT_EQ(list->ToJson(), "[false,1,null,{}]");
    EXPECT_THROW(list->Insert(-1, 0), OutOfRangeError);
    list->Clear();
    EXPECT_EQ(list->ToJson(), "[]");
}

TEST(JsonData, RefusesToBeUsedAsAnotherKind) {
    const JsonRef three = 3;
    EXPECT_THAT([&] { three->Count(); }, Fails<InvalidOperationError>("has to be initialized first"));
    EXPECT_THAT([&] { three->Add(1); }, Fails<InvalidOperationError>("is not a list"));
    // The default value does not help here, since the node is of the wrong kind and not merely
    // without that name.
    EXPECT_THAT([] { Tree("[]")->TryGet("a", 1); }, Fails<InvalidOperationError>("is not a dictionary"));
    EXPECT_THAT([&] { three->ToDouble(); }, Fails<InvalidOperationError>("instance doesn't hold a double"));
    EXPECT_THAT([&] { return std::int64_t(*three); }, Fails<InvalidCastError>("doesn't hold a long"));
    EXPECT_EQ(int(*three), 3);

    EXPECT_EQ(three->ToLong(), 3);
    // Empty text counts as zero, and blanks around a number are skipped.
    EXPECT_EQ(JsonRef("")->ToLong(), 0);
    EXPECT_EQ(JsonRef(" -7 ")->ToLong(), -7);
    EXPECT_THAT([] { JsonRef(1.0)->ToLong(); }, Fails("[JsonData] ToLong() error, jsonStorageType: Double"));
}

TEST(JsonData, StartsEmptyInEachNewKindAndKeepsItsValueInTheSame) {
    using enum JsonType;
    // One node runs through these in turn, so each expected text also shows that nothing is left
    // of the kind before it.
    const std::pair<JsonType, const char*> cases[] = {
        {Object, "{}"}, {Array, "[]"},   {String, "null"},   {Int, "0"},
        {Long, "0"},    {Double, "0.0"}, {Boolean, "false"}, {None, ""},
    };
    const JsonRef node = "text";
    // Setting the kind that the node already has must not reset its value.
    node->SetJsonType(String);
    EXPECT_EQ(node->ToJson(), R"("text")");
    for (const auto& [kind, text] : cases) {
        node->SetJsonType(kind);
        EXPECT_EQ(node->GetJsonType(), kind);
        EXPECT_EQ(node->ToJson(), text);
    }

    // A null text pointer still makes a node of the string kind. It writes as null, and is neither
    // a flag nor an empty string.
    const char* noText = nullptr;
    const JsonRef unset = noText;
    EXPECT_TRUE(unset->IsString());
    EXPECT_EQ(unset->ToJson(), "null");
    EXPECT_EQ(JsonData(noText).ToJson(), "null");
}

TEST(JsonData, WrapsOnlyWhatItCanHold) {
    const JsonRef object = JsonRef::New();
    // The untyped form of Set decides at run time, so what it cannot hold is refused with an
    // exception and not by the compiler.
    object->Set(Value::Of("a"), Value::Of("text"));
    object->Set(Value::Of("b"), Value::Of(Tree("[]")));
    object->Set(Value::Of("c"), Value());
    EXPECT_EQ(object->ToJson(), R"({"a":"text","b":[],"c":null})");

    // A float is refused even though a double is among the kinds of a node.
    EXPECT_THAT([&] { object->Set(Value::Of("d"), Value::Of(1.5f)); },
                Fails<ArgumentError>("Unable to wrap"));
    EXPECT_THAT([&] { object->Set(Value::Of(4), Value()); },
                Fails<ArgumentError>("The key has to be a string (key: 4, type: int32)"));
}

TEST(JsonData, TryGetGoesThroughTheTextForm) {
    const JsonRef node =
        Tree("{'yes':true,'one':1,'two':2,'half':1.5,'n':' 12 ','big':3000000000,'o':{},'nil':null}");
    // The text form of a flag is True with a capital, unlike the word that JSON uses.
    EXPECT_EQ(node->TryGet("yes", ""), "True");
    EXPECT_EQ(node->TryGet("half", ""), "1.5");
    EXPECT_EQ(node->TryGet<std::optional<std::string>>("n", {}), " 12 ");
    EXPECT_EQ(node->TryGet<std::optional<std::string>>("absent", {}), std::nullopt);
    // A container has no text of its own to give, so a fixed phrase stands for it.
    EXPECT_EQ(node->TryGet("o", ""), "JsonData object");
    // The member is a string whose blanks are kept when text is asked for, as above, but skipped
    // when it is parsed as a number.
    EXPECT_EQ(node->TryGet("n", 0), 12);
    EXPECT_EQ(node->TryGet<std::int64_t>("big", 0), 3000000000);
    EXPECT_TRUE(node->TryGet("one", false) && node->TryGet("yes", false));
    // The default serves only for an absent name. This one is present and null, so an empty
    // reference comes back and not the 1.
    EXPECT_FALSE(node->TryGet<JsonRef>("nil", 1));
    // Of the numbers, 1 passes as a flag, but 2 is an error and not simply true.
    EXPECT_THROW(node->TryGet("two", false), FormatError);
    EXPECT_THROW(node->TryGet("half", 0), FormatError);
    // The text parses as a number, but 3000000000 lies above 2147483647, the largest int.
    EXPECT_THROW(node->TryGet("big", 0), OverflowError);
    EXPECT_THROW(node->TryGet("nil", ""), NullValueError);
    // A double is no type that can be asked for, not even where the member holds one.
    EXPECT_THROW(node->TryGet("half", 0.0), InvalidCastError);

    const JsonRef empty = Tree("");
    EXPECT_EQ(empty->ToJson(), "");
    // The lookup alone gives the kindless node the kind of an object, which is why its text
    // changes from nothing to a pair of braces.
    EXPECT_EQ(empty->TryGet("a", 7), 7);
    EXPECT_EQ(empty->ToJson(), "{}");
}

TEST(JsonData, TextFollowsChangesDeepInEveryTreeThatSharesTheNode) {
    const JsonRef leaf = JsonRef::New();
    const JsonRef first = Tree("{'a':[]}"), second = Tree("[]");
    first["a"]->Add(leaf);
    second->Add(leaf);
    const auto both = [&] { return fmt::format("{}{}", first->ToJson(), second->ToJson()); };

    // Writes both trees before the change, so that a text kept too long would show in the next
    // comparison.
    EXPECT_EQ(both(), R"({"a":[null]}[null])");
    leaf->SetInt(5);
    EXPECT_EQ(both(), R"({"a":[5]}[5])");
    leaf->SetJsonType(JsonType::Double);
    EXPECT_EQ(both(), R"({"a":[0.0]}[0.0])");
}

// The very same text comes back, where one written again would be a new string.
TEST(JsonData, KeepsItsTextWhileOnlyOtherTreesChange) {
    const JsonRef shared = Tree("[1]");
    const JsonRef first = Tree("{'a':[]}"), second = Tree("[]"), other = Tree("{}");
    first["a"]->Add(shared);
    second->Add(shared);
    // Compares addresses and not characters, because a text written again could read the same.
    const auto sameText = [](const JsonText& text, const JsonText& kept) {
        return text.View().data() == kept.View().data();
    };
    EXPECT_EQ(first->ToJson(), R"({"a":[[1]]})");
    // Holding this text keeps its memory in use, so a newer string cannot turn up at the same
    // address and pass for it.
    const JsonText innerText = first["a"]->ToJson();
    EXPECT_EQ(fmt::format("{}{}", second->ToJson(), other->ToJson()), "[[1]]{}");

    // None of these three changes touches the inner list: one is in an unrelated tree, one in a
    // tree that only shares a node with it, and one in its parent.
    other->Set("b", 2);
    second->Add(3);
    first->Set("z", nullptr);
    EXPECT_TRUE(sameText(first["a"]->ToJson(), innerText));
    EXPECT_EQ(first->ToJson(), R"({"a":[[1]],"z":null})");
    const JsonText rewritten = first->ToJson();
    // The second tree holds the shared list but is no part of the first, so the first keeps its
    // text.
    second->Add(4);
    EXPECT_TRUE(sameText(first->ToJson(), rewritten));

    // This node lies below both trees, so each of them, and the inner list between, has to be
    // written again.
    shared->Add(2);
    EXPECT_EQ(first->ToJson(), R"({"a":[[1,2]],"z":null})");
    EXPECT_EQ(first["a"]->ToJson(), "[[1,2]]");
    EXPECT_EQ(second->ToJson(), "[[1,2],3,4]");
    EXPECT_EQ(other->ToJson(), R"({"b":2})");

    // The nodes of one read stand side by side: those just before and just after a text's leave it.
    const JsonRef pair = Tree("[[1],[2]]");
    const JsonText firstOfPair = pair[0]->ToJson();
    pair[1]->Add(3);
    pair->Add(4);
    EXPECT_TRUE(sameText(pair[0]->ToJson(), firstOfPair));
    // A change within the pair's own first list does renew its text.
    pair[0][0]->SetInt(5);
    EXPECT_EQ(pair[0]->ToJson(), "[5]");
}

// A tree made node by node has its nodes all over the heap, among those of others.
TEST(JsonData, TextOfATreeMadeNodeByNodeFollowsEachOfItsNodes) {
    constexpr int kCount = 300;
    const JsonRef list = JsonRef::New(), others = JsonRef::New();
    std::string written = "[";
    for (int i = 0; i < kCount; ++i) {
        // Takes turns with the other list, so that the nodes of the two are created alternately.
        list->Add(JsonRef::New());
        others->Add(i);
        written += fmt::format("{}{}", i ? "," : "", i);
    }
    written += "]";

    JsonText text = list->ToJson();
    for (int i = 0; i < kCount; ++i) {
        // Gives the other list a written text, so that changing its nodes right after has
        // something to invalidate.
        others->ToJson();
        for (const JsonRef& other : others->Elements()) other->SetInt(-i);
        // On two char pointers this compares the addresses, so the very same text must still be
        // there.
        ASSERT_EQ(list->ToJson().View().data(), text.View().data());
        // The element was written as null until now, so each round changes the text in exactly one
        // place.
        list[i]->SetInt(i);
        const JsonText changed = list->ToJson();
        ASSERT_NE(changed, text) << "after setting element " << i;
        text = changed;
    }
    // By the last round each null has given way to its number.
    EXPECT_EQ(text, written);
}

// However a caller holds the text, it stays as it was written, whatever becomes of the tree after.
TEST(JsonData, AGivenTextOutlivesEveryLaterChangeOfItsTree) {
    constexpr std::string_view kWritten = R"({"a":[1,{"b":2}],"s":[]})";
    struct Case {
        const char* change;
        std::function<void(JsonRef& tree, const JsonRef& shared)> make;
        /// Empty where the tree is gone.
        std::string_view after;
    };
    const Case cases[] = {
        {"a member set", [](JsonRef& tree, const JsonRef&) { tree->Set("c", 4); },
         R"({"a":[1,{"b":2}],"s":[],"c":4})"},
        {"a change deep down", [](JsonRef& tree, const JsonRef&) { tree["a"][1]->Set("b", 3); },
         R"({"a":[1,{"b":3}],"s":[]})"},
        {"a new kind", [](JsonRef& tree, const JsonRef&) { tree->SetJsonType(JsonType::Array); }, "[]"},
        {"a change through another tree",
         [](JsonRef&, const JsonRef& shared) {
             const JsonRef other = Tree("[]");
             other->Add(shared);
             other[0]->Add(5);
         },
         R"({"a":[1,{"b":2}],"s":[5]})"},
        {"the tree dropped", [](JsonRef& tree, const JsonRef&) { tree = nullptr; }, ""},
    };
    // Each change is tried on four ways of holding the text: as the text type, as a string, and as
    // a view or a string argument of a running function.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        JsonRef tree, shared;
        // Builds the tree anew for each way, since the change spoils the one before. The shared
        // list is also held outside, so that a case can reach it without going through the tree.
        const auto fresh = [&] {
            shared = Tree("[]");
            tree = Tree("{'a':[1,{'b':2}]}");
            tree->Set("s", shared);
        };
        const auto change = [&] { c.make(tree, shared); };

        fresh();
        // Both references are bound before the change and read after it, so neither may lead to
        // memory that the tree gives up or writes over.
        const auto& held = tree->ToJson();
        const std::string& bound = tree->ToJson();
        change();
        EXPECT_EQ(held, kWritten);
        EXPECT_EQ(bound, kWritten);
        // In the last case the reference is null and there is nothing left to write.
        if (tree) EXPECT_EQ(tree->ToJson(), c.after);

        // Callers that change the tree while they are handed its text.
        const auto changeThenView = [&](std::string_view text) {
            change();
            return std::string(text);
        };
        const auto changeThenCopy = [&](const std::string& text) {
            change();
            return text;
        };
        fresh();
        EXPECT_EQ(changeThenView(tree->ToJson()), kWritten);
        fresh();
        EXPECT_EQ(changeThenCopy(tree->ToJson()), kWritten);
    }

    // The tree is gone at the end of this statement, but the bound text is not.
    const auto& ofATemporary = Tree("{'a':1}")->ToJson();
    EXPECT_EQ(ofATemporary, R"({"a":1})");
}

// A text held on one thread stays whole while another thread changes a node that its tree shares.
TEST(JsonData, AGivenTextStaysWholeWhileAnotherThreadChangesASharedNode) {
    const JsonRef shared = Tree("{'n':0}");
    const JsonRef mine = Tree("{'a':[]}"), theirs = Tree("[]");
    mine["a"]->Add(shared);
    theirs->Add(shared);
    const auto& held = mine->ToJson();
    constexpr int kChanges = 2000;
    std::atomic<bool> changing = true;
    {
        // Joins at the end of this block, so the writing after it sees the last change and does
        // not run beside one.
        const std::jthread changer([&] {
            for (int n = 1; n <= kChanges; ++n) {
                shared->Set("n", n);
                // Doubled braces stand for single ones in a format string, so the first round
                // expects a list holding n with the value 1.
                EXPECT_EQ(theirs->ToJson(), fmt::format(R"([{{"n":{}}}])", n));
            }
            changing = false;
        });
        while (changing) ASSERT_EQ(held, R"({"a":[{"n":0}]})");
    }
    EXPECT_EQ(held, R"({"a":[{"n":0}]})");
    // This tree was not written since the start, and has to notice a change that was made on
    // another thread.
    EXPECT_EQ(mine->ToJson(), fmt::format(R"({{"a":[{{"n":{}}}]}})", kChanges));
}

// Cached texts are kept for all trees together, while each thread has trees of its own, and all of them
// write a node that they share.
TEST(JsonData, TreesOnSeveralThreadsKeepTheirOwnTexts) {
    const JsonRef shared = Tree("[true]");
    const auto work = [&](int thread) {
        for (int round = 0; round < 200; ++round) {
            const JsonRef tree = Tree("{'a':[1],'b':{}}");
            tree->Set("s", shared);
            // Writing the tree also writes the shared list, which the other threads may be doing
            // at the same moment.
            const auto& first = tree->ToJson();
            tree["a"]->Add(thread);
            EXPECT_EQ(first, R"({"a":[1],"b":{},"s":[true]})");
            EXPECT_EQ(tree->ToJson(), fmt::format(R"({{"a":[1,{}],"b":{{}},"s":[true]}})", thread));
        }
    };
    // Declared after the shared node and the function, so the threads are joined before either of
    // them goes.
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) threads.emplace_back(work, thread);
}

// A node that is kept holds on to the memory of its read, which later reads on any thread must leave alone,
// whichever thread drops it in the end.
TEST(JsonData, AKeptNodeOutlivesTheReadsAfterItsTreeOnEveryThread) {
    std::string text = "[";
    for (int i = 0; i < 1000; ++i) text += fmt::format("{}{{'n':{}}}", i ? "," : "", i);
    text += "]";
    constexpr int kThreads = 4, kRounds = 50;
    // Spreads the kept nodes over the list: thread 2 in round 30 takes position 1112 % 1000, which
    // is 112.
    const auto position = [](int thread, int round) { return (round * 37 + thread) % 1000; };
    // Has its full size before the threads start. Each thread then appends only to its own inner
    // list, and the outer one does not move.
    std::vector<std::vector<JsonRef>> kept(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, thread] {
                for (int round = 0; round < kRounds; ++round) {
                    const JsonRef tree = Tree(text);
                    ASSERT_EQ(tree->Count(), 1000);
                    // The tree goes at the end of the round, so this one node is what remains of a
                    // thousand records.
                    kept[thread].push_back(tree[position(thread, round)]);
                }
            });
        }
    }
    // The nodes are read and dropped here, after the threads that made them have ended.
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int round = 0; round < kRounds; ++round) {
            EXPECT_EQ(kept[thread][round]->ToJson(), fmt::format(R"({{"n":{}}})", position(thread, round)));
        }
    }
}

// A read keeps its texts, elements and members in its blocks, or in blocks of their own where they are too
// large to share one. Each of them outlives the tree, and grows on the heap once it is changed.
TEST(JsonData, WhatAReadMadeOfAnySizeOutlivesItsTreeAndGrows) {
    std::vector<std::string> texts;
    for (const std::size_t size : {0, 1, 7, 2039, 2040, 2041, 2048, 16'384, 100'000}) {
        // The letter depends on the size, so neighbours cannot be mistaken for each other: 2039,
        // 2040 and 2041 give l, m and n.
        texts.push_back(std::string(size, 'a' + size % 26));
    }
    std::string text = "[";
    for (const std::string& each : texts) {
        // Varies the length of the list with the text: 7 gives 7 elements, 2048 gives 648, and 0
        // gives an empty list.
        const int elements = static_cast<int>(each.size() % 700);
        std::string list;
        for (int i = 0; i < elements; ++i) list += fmt::format("{}{}", i ? "," : "", i);
        text += fmt::format("{{'text':'{}','list':[{}],'again':'{}'}},", each, list, each.size());
    }
    text.back() = ']';

    std::vector<JsonRef> strings, lists;
    {
        const JsonRef tree = Tree(text);
        for (const JsonRef& record : tree->Elements()) {
            strings.push_back(record["text"]);
            lists.push_back(record["list"]);
            // Replaces the member in the tree while its former node is still held, which must keep
            // the long text.
            record->Set("text", 0);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(strings[i]->GetString(), texts[i]);
        const int count = static_cast<int>(texts[i].size() % 700);
        ASSERT_EQ(lists[i]->Count(), count);
        if (count) EXPECT_EQ(lists[i][count - 1]->ToInt(), count - 1);
        // Swaps the first element for a text. An empty list has none to remove and just gains one.
        if (count) lists[i]->RemoveAt(0);
        lists[i]->Insert(0, "first");
        // The list now also holds itself at the end. With 7 elements it stands at position 7 and
        // the count is 8; with none it follows the new text at position 1.
        lists[i]->Add(lists[i]);
        const int last = std::max(count, 1);
        EXPECT_EQ(lists[i]->Count(), last + 1);
        EXPECT_EQ(lists[i][0]->GetString(), "first");
        if (count > 1) EXPECT_EQ(lists[i][1]->ToInt(), 1);
        EXPECT_EQ(lists[i][last], lists[i]);
        // Takes the list out of itself again, so that no loop is left behind.
        lists[i]->Clear();
        strings[i]->SetString("changed");
        EXPECT_EQ(strings[i]->ToJson(), R"("changed")");
    }
}

// The names of a read stand together, shared by all its objects: an object kept from it, or a member copied
// from one, keeps its names whatever becomes of the rest, on any thread, and after the object changes.
TEST(JsonData, AReadObjectAndACopiedMemberKeepTheirNames) {
    std::string text = "[";
    // The middle name repeats every seven records: record 150 has name3, 299 has name5, and both 0
    // and 7 have name0.
    for (int i = 0; i < 300; ++i)
        text += fmt::format("{}{{'id':{},'name{}':'n','inner':{{'id':0}}}}", i ? "," : "", i, i % 7);
    text += "]";
    std::vector<JsonRef> kept;
    std::vector<JsonMember> copied;
    {
        const JsonRef tree = Tree(text);
        for (const int i : {0, 150, 299}) kept.push_back(tree[i]);
        copied.push_back(tree[7]->Members()[1]);
        // Drops one reference on another thread; the one held here goes at the end of the block.
        std::jthread([tree = JsonRef(tree)]() mutable { tree = nullptr; }).join();
    }
    // Adds, removes and replaces a member on a thread that did not read them, one kind of change
    // for each kept object.
    std::jthread([&] {
        kept[1]->Insert(0, "first", 1);
        kept[2]->RemoveKey("id");
        kept[0]->Set("name0", "again");
    }).join();

    EXPECT_THAT(kept[0]->Keys(), ElementsAre("id", "name0", "inner"));
    EXPECT_EQ(kept[0]->ToJson(), R"({"id":0,"name0":"again","inner":{"id":0}})");
    EXPECT_EQ(kept[1]->ToJson(), R"({"first":1,"id":150,"name3":"n","inner":{"id":0}})");
    EXPECT_EQ(kept[2]["inner"]["id"]->ToInt(), 0);
    EXPECT_THAT(kept[2]->Keys(), ElementsAre("name5", "inner"));
    // From here on the copied member has to manage without the objects kept from the same read.
    kept.clear();
    EXPECT_EQ(copied[0].key.View(), "name0");
    EXPECT_EQ(copied[0].value->GetString(), "n");
}

TEST(JsonData, EachObjectGetsItsOwnNamesWhereverTheObjectBeforeItHadOthers) {
    // Each object resembles the one before it but is not the same: the names change places, one is
    // spelled with an escape, one has a blank at the end, and a long one is followed by an empty
    // one or by nothing.
    const JsonRef tree = Tree(R"([{"id":1,"idx":2},{"idx":3,"id":4},{"i\u0064":5,"idx":6},{'id':7,'id ':8},)"
                              R"({"a name of sixteen":9},{"a name of sixteen":10,"":11},{"":12}])");
    EXPECT_EQ(tree->ToJson(), R"([{"id":1,"idx":2},{"idx":3,"id":4},{"id":5,"idx":6},{"id":7,"id ":8},)"
                              R"({"a name of sixteen":9},{"a name of sixteen":10,"":11},{"":12}])");
}

TEST(JsonData, ATreeThatContainsItselfCannotBeWritten) {
    const JsonRef loop = JsonRef::New();
    // Added twice, so that a writer without a limit would have twice as much to do at each level.
    loop->Add(loop);
    loop->Add(loop);
    JsonWriter writer;
    EXPECT_THAT([&] { loop->ToJson(writer); }, Fails<JsonException>("contains itself"));
    // The refusal must leave the caller's writer in a valid state.
    EXPECT_TRUE(writer.Validate());
    loop->Clear();

    // Nesting of exactly the limit is still allowed in both directions. With a limit of 3 this
    // would be [[[1]]].
    const std::string deepest = std::string(kMaxJsonDepth, '[') + "1" + std::string(kMaxJsonDepth, ']');
    EXPECT_EQ(Tree(deepest)->ToJson(), deepest);
}

}  // namespace
}  // namespace overture
