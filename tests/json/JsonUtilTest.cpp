/*
 * Checks how JsonUtil indents JSON text, builds trees from C++ values and converts trees back.
 * Convert carries the conversion tests: it parses a snippet through JsonMapper and converts the
 * result to the wanted type, and ExpectRefused takes the same path but expects an Error. The
 * records come from Records.h, and the names they are described with turn up in the expected
 * messages.
 */
#include "json/JsonMapper.h"
#include "json/JsonUtil.h"
#include "json/Records.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Everything, test::Fails, test::Holder, test::Rarity;
using testing::ElementsAre, testing::ThrowsMessage;

template <class T>
T Convert(std::string_view value) {
    // The brackets let a snippet be a bare value such as 3, which is no JSON text by itself; the
    // index takes it out of the array again.
    return JsonUtil::JsonDataToObject<T>(JsonMapper::Instance().ToObject(fmt::format("[{}]", value))[0]);
}

template <class T>
void ExpectRefused(std::string_view value, const std::string& message) {
    // The whole message must match here, while Fails is content with a part of it.
    EXPECT_THAT([&] { Convert<T>(value); }, ThrowsMessage<Error>(message));
}

TEST(JsonUtil, BuitifyIndentsWhatIsOutsideStrings) {
    EXPECT_EQ(JsonUtil::Buitify(R"({"a":1,"b":[1,2]})"),
              "{\n    \"a\":1,\n    \"b\":[\n        1,\n        2\n    ]\n}");
    // Brackets inside a string stay put. The escaped quote does not end the first string, but the
    // quote behind the escaped backslash ends the second.
    EXPECT_EQ(JsonUtil::Buitify(R"(["\",{]","\\",{}])"),
              "[\n    \"\\\",{]\",\n    \"\\\\\",\n    {\n        \n    }\n]");
    EXPECT_THROW(JsonUtil::Buitify("[]]"), OutOfRangeError);
}

TEST(JsonUtil, MakesTreesOfRecordsListsAndDictionaries) {
    EXPECT_EQ(JsonUtil::ToJsonData(Holder<float>{0.5})["v"]->ToDouble(), 0.5);
    EXPECT_EQ(JsonUtil::ToJsonData(std::vector<std::optional<int>>{1, {}})->ToJson(), "[1,null]");
    // With no element to show what it is, an empty list gives a node of type None, and a null
    // pointer gives no node at all.
    EXPECT_EQ(JsonUtil::ToJsonData(std::vector<int>())->GetJsonType(), JsonType::None);
    EXPECT_FALSE(JsonUtil::ToJsonData(std::shared_ptr<std::vector<int>>()));
    // A float is accepted as a record's member but not as a list element; ObjectToJsonData takes
    // the same list.
    EXPECT_THAT([] { JsonUtil::ToJsonData(std::vector{1.5f}); }, Fails<ArgumentError>("Unable to wrap"));
    EXPECT_EQ(JsonUtil::ObjectToJsonData(std::vector{1.5f})->ToJson(), "[1.5]");

    std::map<std::string, JsonRef> nodes{{"a", 1}};
    EXPECT_EQ(JsonUtil::ToJsonData(nodes)["a"], nodes["a"]);
    nodes["b"] = nullptr;
    EXPECT_THAT([&] { JsonUtil::ToJsonData(nodes); }, Fails<ArgumentError>("Unable to wrap"));
}

TEST(JsonUtil, ConvertsTreesByItsOwnRules) {
    // 4294967297 is 2^32 + 1 and keeps its low 32 bits, 1. Empty text and null become 0.
    EXPECT_THAT(Convert<std::vector<int>>("[4294967297,'','-3',null]"), ElementsAre(1, 0, -3, 0));
    EXPECT_EQ(Convert<std::uint32_t>("-1"), UINT32_MAX);
    EXPECT_EQ(Convert<std::uint64_t>("-1"), UINT64_MAX);
    EXPECT_EQ(Convert<double>("3"), 3.0);
    // A number is true if it is above zero, so -1 gives false.
    EXPECT_THAT(Convert<std::vector<bool>>("[-1,2,true]"), ElementsAre(false, true, true));
    EXPECT_THAT((Convert<std::array<int, 2>>("{'a':1,'b':2}")), ElementsAre(1, 2));
    // This key type is unsupported, but an empty object has no key to convert and passes.
    EXPECT_TRUE((Convert<std::map<std::int64_t, int>>("{}").empty()));

    // The keys 1 and 01 are the same integer, so the second entry replaces the first, and its null
    // becomes an empty string.
    const auto read =
        Convert<Everything>("{'text':7,'rarity':2,'names':{'1':'a','01':null},'children':[{'tree':[]}]}");
    EXPECT_EQ(read.text, "7");
    EXPECT_EQ(read.rarity, Rarity::Epic);
    EXPECT_EQ(read.letter, 0) << "an absent member empties its field";
    EXPECT_THAT(read.names, ElementsAre(std::pair(1, "")));
    EXPECT_TRUE(read.children.at(0)->tree->IsArray());
}

TEST(JsonUtil, ConversionErrorsNameTheTypeAndTheKind) {
    ExpectRefused<int>("1.5", "target type is int32 but get json data type Double");
    ExpectRefused<int>("'x'",
                       "target type is int32 but get json data type String. and auto parse failed. (str: x)");
    ExpectRefused<std::uint32_t>(
        "'-1'", "target type is uint32 but get json data type String. and auto parse failed.");
    ExpectRefused<std::string>("1.5", "taget type is string but get json data type Double");
    ExpectRefused<bool>("'true'", "taget type is $bool but get json data type String");
    ExpectRefused<std::vector<int>>("{}", "taget type is $list<int32> but get json data type Object");
    ExpectRefused<std::map<std::int64_t, int>>("{'1':1}", "unsport dictionary key type int64");
    ExpectRefused<std::shared_ptr<JsonData>>("{'a':1}", "[JsonUtil] a node is handed over as a JsonRef");
    ExpectRefused<Holder<Everything>>(
        "{'v':1}",
        "taget type is test.Everything(var fieldName: v,  declaringType: Holder) but get json data type Int");
}

}  // namespace
}  // namespace overture
