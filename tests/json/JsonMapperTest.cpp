/*
 * Checks how described records, scalars, lists, maps and trees become JSON text and are read back,
 * by the main mapper and by the worker mapper, which converts less. The small record types below
 * list their members in Describe, and a helper wraps a single value in a record of one member, so
 * that each conversion can be tested alone. The remaining tests cover the lookup of names, the
 * limits on size and depth, exporters, and several threads meeting the same types at once.
 */
#include <latch>
#include <thread>

#include "json/JsonMapper.h"
#include "json/JsonMapperHelper.h"
#include "json/Records.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Everything, test::Fails, test::Holder, test::Rarity;
using testing::ElementsAre;
using testing::IsEmpty;

// The virtual destructor makes this polymorphic, so a pointer to it can be written by the type of
// the object it points to.
struct Item {
    virtual ~Item() = default;
    int id = 1;
    int secret = 2;

    static void Describe(TypeBuilder<Item>& type) {
        // Private marks the field named just before it, which is then neither read nor written,
        // while id stays mapped.
        type.Field("id", &Item::id).Field("secret", &Item::secret).Private();
    }
};

/// Each record has its own `own`, and all share `shared`.
struct Tally {
    int own = 0;
    static inline int shared = 0;

    static void Describe(TypeBuilder<Tally>& type) {
        type.Field("own", &Tally::own).Field("shared", &Tally::shared);
    }
};

// Item is the second base, so the members of both bases have to be reached through the right part
// of the object.
struct Sword : Holder<int>, Item {
    int damage = 3;
    std::string engraving;

    int Twice() const { return 2 * damage; }
    void Engrave(const std::string& text) { engraving = text; }

    static void Describe(TypeBuilder<Sword>& type) {
        type.Base<Holder<int>>().Base<Item>().Field("damage", &Sword::damage);
        // Twice has only a getter and is written but not read; Engraving has only a setter and is
        // read but not written.
        type.Property("Twice", &Sword::Twice).Property("Engraving", nullptr, &Sword::Engrave);
    }
};

/// Names that their reader cannot always tell in place: one the prefix of another, one too long, one with an
/// apostrophe, and an empty one.
struct Names {
    int id = 0;
    int idx = 0;
    int longer = 0;
    int apostrophe = 0;
    int empty = 0;

    static void Describe(TypeBuilder<Names>& type) {
        type.Field("id", &Names::id).Field("idx", &Names::idx).Field("a name of sixteen", &Names::longer);
        type.Field("it's", &Names::apostrophe).Field("", &Names::empty);
    }
};

// A chain of records whose only property has no setter, so it serves for writing alone.
struct Link {
    std::shared_ptr<Link> next;

    std::shared_ptr<Link> Next() const { return next; }

    static void Describe(TypeBuilder<Link>& type) { type.Property("next", &Link::Next); }
};

JsonMapper& Main() {
    return JsonMapper::Instance();
}

JsonThreadMapper& Worker() {
    return JsonThreadMapper::Instance();
}

/// What a member of type T reads from a JSON value.
template <class T>
T Read(std::string_view value, BasicJsonMapper& mapper = Main()) {
    // The value is pasted in as it stands, so a caller can add a second member: [1,2],'v':[3]
    // becomes an object in which v occurs twice.
    return mapper.ToObject<Holder<T>>(fmt::format("{{'v':{}}}", value)).v;
}

TEST(JsonMapper, EverySortOfMemberReadsBackWhatWasWritten) {
    const std::string text =
        R"({"flag":true,"tiny":-128,"small":65535,"letter":"中","count":-7,"huge":18446744073709551615,)"
        R"("ratio":0.5,"real":1E+20,"text":"a\"b","rarity":2,"price":1234567890123456789.250,)"
        R"("when":"02/29/2024 23:05:09","maybe":0,"pair":[1,2],"flags":[true,false],"names":{"-1":"x","5":""},)"
        R"("tree":{"a":[[],null]},"boxed":"any","children":[null]})";
    const auto read = Main().ToObject<Everything>(text);

    // Compares the text exactly, so the price must keep its last zero, while the comparison by
    // value below ignores it.
    EXPECT_EQ(Main().ToJson(read), text);
    EXPECT_EQ(read.huge, UINT64_MAX);
    EXPECT_EQ(read.when, (DateTime{2024, 2, 29, 23, 5, 9}));
    EXPECT_EQ(read.price, Decimal::Parse("1234567890123456789.25"));
}

TEST(JsonMapper, ScalarsConvertLeniently) {
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. What cannot convert gives
    // 0, and a nested list or object is skipped whole, so that the 9 behind it is still read.
    EXPECT_THAT(Read<std::vector<int>>("['12','x',2.5,3.5,true,null,[1,[2]],{'a':{}},9]"),
                ElementsAre(12, 0, 2, 4, 1, 0, 0, 0, 9));
    // Only whole numbers turn into text; a fraction, a flag, null or an object leaves the string
    // empty.
    EXPECT_THAT(Read<std::vector<std::string>>("[7,7.5,true,null,{'a':1},'z']"),
                ElementsAre("7", "", "", "", "", "z"));
    // Case and blanks do not matter for the word true, but other words give false and not an
    // error.
    EXPECT_THAT(Read<std::vector<bool>>("[' tRue ','yes',1,true]"), ElementsAre(true, false, false, true));
    EXPECT_THAT(Read<std::vector<double>>("[1,null,'2.5',true]"), ElementsAre(1, 0, 2.5, 1));
    EXPECT_THAT(Read<std::vector<std::optional<int>>>("[null,[],'4']"),
                ElementsAre(std::nullopt, std::nullopt, 4));
    // February has no 30th day, and a date that does not exist gives the initial value.
    EXPECT_EQ(Read<DateTime>("'02/30/2024 00:00:00'"), DateTime{});
    EXPECT_EQ(Read<Decimal>("-1.50e-2").ToString(), "-0.0150");
    EXPECT_EQ(Read<Decimal>("'12e3'").ToString(), "12000");
}

TEST(JsonMapper, ANumberThatDoesNotFitIsAnError) {
    EXPECT_THROW(Read<int>("2147483648"), OverflowError);
    // The fraction rounds up to 2147483648, which is one more than fits.
    EXPECT_THROW(Read<int>("2147483647.5"), OverflowError);
    EXPECT_THROW(Read<std::uint8_t>("256"), OverflowError);
    EXPECT_THROW(Read<std::uint32_t>("-1"), OverflowError);
    EXPECT_THROW(Read<std::int64_t>("-9223372036854775809"), OverflowError);
    EXPECT_THROW(Read<std::uint64_t>("18446744073709551616"), OverflowError);
    EXPECT_THROW(Read<float>("1e300"), OverflowError);
    EXPECT_THROW(Read<Decimal>("1e29"), OverflowError);
    // Unlike an int, which takes 0 from such text, a double refuses it.
    EXPECT_THROW(Read<double>("'x'"), FormatError);
    EXPECT_THROW(Read<Rarity>("'Rare'"), ArgumentError);
    // An array has a fixed size, so a second element has no place to go.
    EXPECT_THROW((Read<std::array<int, 1>>("[1,2]")), JsonException);
}

TEST(JsonMapper, MapsPublicPropertiesThenFieldsThroughAllBases) {
    // The id inside the unknown member must not reach the record. The private field is skipped
    // like an unknown one, and so is Twice, which cannot be set.
    const auto sword = Main().ToObject<std::shared_ptr<Sword>>(
        "{'unknown':{'id':[9,{}]},'id':4,'secret':9,'Twice':[9],'Engraving':'Ann','damage':5,'v':6}");
    EXPECT_EQ(sword->secret, 2);
    EXPECT_EQ(sword->engraving, "Ann");
    // Written through a pointer to a base but by its own type: the property first, then its own
    // field, then those of the bases in order. Twice is worked out from the damage just read.
    EXPECT_EQ(Main().ToJson(std::shared_ptr<Item>(sword)), R"({"Twice":10,"damage":5,"v":6,"id":4})");
}

TEST(JsonMapper, EachRecordHasItsOwnFieldsAndSharesItsStaticOnes) {
    const auto tallies = Main().ToObject<std::vector<Tally>>("[{'own':1,'shared':5},{'own':2,'shared':7}]");
    ASSERT_EQ(tallies.size(), 2);
    EXPECT_EQ(tallies[0].own, 1);
    EXPECT_EQ(tallies[1].own, 2);
    // The records are read in order, so the last value wins and both of them write it.
    EXPECT_EQ(Tally::shared, 7);
    EXPECT_EQ(Main().ToJson(tallies), R"([{"own":1,"shared":7},{"own":2,"shared":7}])");
}

TEST(JsonMapper, AMemberIsReplacedWholeAndAnAbsentOneKeepsItsInitialValue) {
    EXPECT_EQ(Main().ToObject<Item>("{}").id, 1);
    // An explicit null sets the number to 0, where an absent name leaves the initial 1.
    EXPECT_EQ(Main().ToObject<Item>("{'id':null}").id, 0);
    EXPECT_THAT(Read<std::vector<int>>("[1,2],'v':[3]"), ElementsAre(3));
    // The second v is no object, so a new record replaces the one that had 5 instead of keeping
    // it.
    EXPECT_EQ(Read<Item>("{'id':5},'v':7").id, 1);
    // A list in place of a record gives a null pointer, and the first object read is dropped.
    EXPECT_EQ(Read<std::shared_ptr<Item>>("{},'v':[{}]"), nullptr);
    EXPECT_EQ(Main().ToObject<std::shared_ptr<Item>>(""), nullptr);
}

TEST(JsonMapper, FindsEachMemberHoweverItsNameIsSpelledAndWhereverItStands) {
    const auto valuesOf = [](const std::string& text) {
        const auto names = Main().ToObject<Names>(text);
        return std::vector{names.id, names.idx, names.longer, names.apostrophe, names.empty};
    };
    // The same five members each time: in order, shuffled, spelled with escapes, and among blanks,
    // a comment and near misses such as Id, whose 9 must not be taken.
    for (const std::string text : {R"({"id":1,"idx":2,"a name of sixteen":3,"it's":4,"":5})",
                                   R"({'idx':2,'id':1,'it\'s':4,'':5,'a name of sixteen':3})",
                                   R"({"\u0069d":1,"id\u0078":2,"a name of sixteen":3,"it\u0027s":4,"":5})",
                                   R"({"idx" : 2 , "id"/**/:1,"id ":9,"Id":9,"i":9,"a name of sixteen":3,)"
                                   R"("it's":4,"":5})"}) {
        EXPECT_THAT(valuesOf(text), ElementsAre(1, 2, 3, 4, 5)) << text;
    }
    // An apostrophe ends a name that it began.
    EXPECT_THROW(valuesOf("{'id':1,'idx':2,'a name of sixteen':3,'it's':4}"), JsonException);
    // Names at each distance from the end of the text, where the reader goes on in a copy of it.
    for (std::size_t before = 0; before < 80; before += 3) {
        for (std::size_t after = 0; after < 80; ++after) {
            const std::string text =
                std::string(before, ' ') + R"({"idx":2,"id":1})" + std::string(after, ' ');
            // The members missing from the text stay 0.
            ASSERT_THAT(valuesOf(text), ElementsAre(1, 2, 0, 0, 0)) << before << ", " << after;
        }
    }
}

TEST(JsonMapper, EachListOfScalarsIsAllocatedAtItsSize) {
    const auto lists = Read<std::vector<std::vector<int>>>("[[1,2,3],[4],[],[5,6,7,8,9]]");
    EXPECT_THAT(lists,
                ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4), IsEmpty(), ElementsAre(5, 6, 7, 8, 9)));
    // A list grown by doubling would have room for 8 when it holds 5, so equal numbers show that
    // the size was known before the allocation.
    for (const std::vector<int>& list : lists) EXPECT_EQ(list.capacity(), list.size());
    const auto texts = Read<std::vector<std::string>>("['a','b','c']");
    EXPECT_THAT(texts, ElementsAre("a", "b", "c"));
    EXPECT_EQ(texts.capacity(), 3);
}

TEST(JsonMapper, DictionaryKeys) {
    using Texts = std::map<std::string, int>;
    // These names are plain keys, though they could also be members of a dictionary type.
    EXPECT_EQ(Read<Texts>("{'Count':1,'Keys':2}"), (Texts{{"Count", 1}, {"Keys", 2}}));
    // A dictionary refuses a repeated key, while a record takes the last value.
    EXPECT_THROW(Read<Texts>("{'a':1,'a':2}"), ArgumentError);
    EXPECT_THROW((Read<std::map<int, int>>("{'a':1}")), FormatError);

    // Has to match the text of the exception letter for letter.
    const std::string unsupported = "[JsonMapper] unsupported dictioanry key type: ";
    EXPECT_THAT([] { (Read<std::map<std::int64_t, int>>("{'1':1}")); }, Fails(unsupported + "int64"));
    // A key type may be written without being readable: 64-bit signed keys fail in reading above,
    // while unsigned ones can be written here.
    EXPECT_EQ(Main().ToJson(std::map<std::uint64_t, int>{{UINT64_MAX, 1}}), R"({"18446744073709551615":1})");
    EXPECT_THAT([] { Main().ToJson(std::map<double, int>{{1, 1}}); }, Fails(unsupported + "double"));
}

TEST(JsonMapper, OnlyNullAndTreesMayStandBareAtTheTop) {
    EXPECT_EQ(Main().ToJson(nullptr), "null");
    EXPECT_EQ(Main().ToJson(std::shared_ptr<Item>()), "null");
    EXPECT_EQ(Main().ToJson(JsonRef(5)), "5");
    // A bare number needs a list or an object around it, but a tree node holding the same number
    // does not.
    EXPECT_THAT([] { Main().ToJson(5); }, Fails<JsonException>("Can't add a value here"));
    EXPECT_EQ(Main().ToJson(std::vector<JsonRef>{1, JsonRef::New(), "a"}), R"([1,null,"a"])");
}

TEST(JsonMapper, DepthIsBoundedBothWays) {
    const auto loop = std::make_shared<Everything>();
    loop->children = {loop, loop};
    EXPECT_THAT([&] { Main().ToJson(loop); }, Fails<JsonException>("Max allowed object depth reached"));
    // Breaks the loop, since a record that shares ownership of itself would not be freed.
    loop->children.clear();

    // The last of 101 records holds nothing at level 101, which is one too deep.
    auto chain = std::make_shared<Link>();
    // One record is there already, so 100 more make 101.
    for (int i = 1; i < 101; ++i) chain = std::make_shared<Link>(Link{chain});
    EXPECT_THAT([&] { Main().ToJson(chain); }, Fails<JsonException>("Max allowed object depth reached"));
    // One record fewer stays just within the limit.
    EXPECT_NO_THROW(Main().ToJson(chain->next));

    std::string nested;
    // The brackets are never closed; what counts is that 100000 levels end in an exception and not
    // in an exhausted stack.
    for (int i = 0; i < 100'000; ++i) nested += "{'children':[";
    EXPECT_THROW(Main().ToObject<Everything>(nested), JsonException);
    // This type has no such member, so it is the skipping of an unknown value that has to be
    // bounded here.
    EXPECT_THROW(Main().ToObject<Item>(nested), JsonException);
    EXPECT_THROW(Main().ToObject(nested), JsonException);
}

TEST(JsonMapper, AnExporterServesExactlyItsType) {
    // A mapper of its own, so that the exporters do not reach the instance that the other tests
    // share.
    JsonMapper mapper;
    // Must not be called, since numbers are written directly; the id below stays 1.
    mapper.RegisterExporter<int>([](int, JsonWriter& writer) { writer.Write("never"); });
    // Writes with the same mapper while that mapper is already writing, so the inner text must not
    // disturb the outer one. It arrives as a string, "[1]".
    mapper.RegisterExporter<Item>(
        [&](const Item& item, JsonWriter& writer) { writer.Write(mapper.ToJson(std::vector{item.id})); });
    TypeOf<Sword>();
    const std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(), std::make_shared<Sword>()};

    // The exporter serves the plain Item only; the derived record beside it is written member by
    // member.
    EXPECT_EQ(mapper.ToJson(items), R"(["[1]",{"Twice":6,"damage":3,"v":0,"id":1}])");
    mapper.UnregisterExporters();
    EXPECT_EQ(mapper.ToJson(items[0]), R"({"id":1})");
}

TEST(JsonMapper, ReadsValuesOfRunTimeTypesOneByOne) {
    JsonReader reader("[null,null,[1],{'id':8}]");
    // Steps over the opening bracket, so that each call below takes the next element.
    reader.Read();
    EXPECT_EQ(Main().ReadValue(TypeOf<int>(), reader), Value::Of(0));
    EXPECT_TRUE(Main().ReadValue(TypeOf<Rarity>(), reader).IsNull());
    // This is the list [1], which is no record; it is consumed whole, so that the next call finds
    // the object.
    EXPECT_TRUE(Main().ReadValue(TypeOf<Item>(), reader).IsNull());
    EXPECT_EQ(Main().ReadValue(TypeOf<std::shared_ptr<Item>>(), reader).As<Item>().id, 8);

    int made = 0;
    const JsonRef tree = JsonMapper::ToWrapper([&] { return ++made, JsonRef::New(); }, "[[1],null,{'a':2}]");
    EXPECT_EQ(tree->ToJson(), R"([[1],null,{"a":2}])");
    // The function is called for both lists, the object and the two numbers, but not for null.
    EXPECT_EQ(made, 5);
}

TEST(JsonThreadMapper, ConvertsLess) {
    // Each of these gives the type's empty value without an error, although the main mapper would
    // convert it.
    EXPECT_EQ(Read<std::uint32_t>("5", Worker()), 0u);
    EXPECT_EQ(Read<std::int16_t>("5", Worker()), 5);
    EXPECT_EQ(Read<std::string>("5", Worker()), "");
    EXPECT_FALSE(Read<bool>("'true'", Worker()));
    EXPECT_EQ(Read<Rarity>("2", Worker()), Rarity::Common);
    EXPECT_THROW(Read<std::string>("{}", Worker()), InvalidOperationError);
    EXPECT_THROW((Read<std::map<int, int>>("{'1':1}", Worker())), ArgumentError);
    EXPECT_THROW(Worker().ToJson(std::map<int, int>{{1, 1}}), InvalidCastError);
    EXPECT_THAT([] { Worker().ToJson(nullptr); }, Fails<JsonException>("Can't add a value here"));

    const Type& type = TypeOf<Holder<std::string>>();
    // The type is known only at run time here, and each mapper keeps its own rules: one turns 5
    // into text, the other leaves it empty.
    EXPECT_EQ(JsonMapperExtend::ToObject(Main(), type, "{'v':5}").As<Holder<std::string>>().v, "5");
    EXPECT_EQ(JsonThreadMapperExtend::ToObject(Worker(), type, "{'v':5}").As<Holder<std::string>>().v, "");
}

TEST(JsonThreadMapper, ManyThreadsMeetTheSameNewTypesAtOnce) {
    constexpr int kThreads = 6;
    // Holds the threads back until the last has arrived, so that they meet the types together.
    std::latch start(kThreads);
    const auto work = [&](bool isMain) {
        start.arrive_and_wait();
        for (int round = 0; round < 50; ++round) {
            const auto read = JsonMapperHelper::Instance().ToObject<Everything>(
                "{'huge':5,'tree':[1],'children':[{'text':'inner','flags':[true]}]}");
            // The helper picks the mapper by the calling thread, which shows in whether the
            // unsigned number is converted.
            EXPECT_EQ(read.huge, isMain ? 5u : 0u);
            EXPECT_EQ(read.tree->ToJson(), "[1]");
            // Changes the tree just read, which must not show in what the other threads read.
            read.tree->Clear();
            EXPECT_EQ(Worker().ToJson(read), Main().ToJson(read));
        }
    };
    std::vector<std::jthread> threads;
    // Starts at 1 because this thread is the sixth to arrive; without its own call below, the
    // latch would not open.
    for (int i = 1; i < kThreads; ++i) threads.emplace_back(work, false);
    work(true);
}

}  // namespace
}  // namespace overture
