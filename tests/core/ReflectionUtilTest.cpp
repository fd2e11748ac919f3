#include <map>

#include "core/ReflectionUtil.h"
#include "core/StuffObject.h"
#include "core/StuffUtil.h"
#include "json/JsonMapper.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;
using testing::ElementsAre;
using Util = ReflectionUtil;

struct Tagged {};

struct Animal {
    static void Describe(TypeBuilder<Animal>& type) { type.Name("Zoo.Animal").Attribute(Tagged{}); }
};
struct Cat : Animal {
    static void Describe(TypeBuilder<Cat>& type) { type.Name("Zoo.Cat").Base<Animal>(); }
};
template <class T>
struct Herd : Animal {
    static void Describe(TypeBuilder<Herd>& type) { type.template Base<Animal>(); }
};
struct StrayCat : Animal {
    static void Describe(TypeBuilder<StrayCat>& type) { type.Name("Cat").Base<Animal>(); }
};

enum class Mode { Easy, Hard };
void Describe(TypeBuilder<Mode>& type) {
    type.Enumerator("Easy", Mode::Easy).Enumerator("Hard", Mode::Hard);
}

struct Limit {
    int max = 0;

    static void Describe(TypeBuilder<Limit>& type) { type.Field("max", &Limit::max); }
};

struct Tuning {
    using Table = std::map<std::string, std::map<std::string, int>>;

    int lives = 3;
    Mode mode = Mode::Easy;
    std::map<std::string, std::shared_ptr<Limit>> limits;
    std::shared_ptr<Limit> spare;
    std::shared_ptr<Table> table;
    int hidden = 0;

    int Twice() const { return 2 * lives; }
    int Grant(int times, int each) { return lives += times * each + 1; }

    static void Describe(TypeBuilder<Tuning>& type) {
        type.Name("Game.Tuning").Field("lives", &Tuning::lives).Field("mode", &Tuning::mode);
        type.Field("limits", &Tuning::limits).Field("spare", &Tuning::spare);
        type.Field("table", &Tuning::table).Private().Field("hidden", &Tuning::hidden).Private();
        type.Property("Twice", &Tuning::Twice)
            .Method("Grant", &Tuning::Grant)
            .Method("Cheat", &Tuning::Grant)
            .Private();
    }
};

TEST(ReflectionUtil, DiscoversTypesInTheOrderOfTheModules) {
    const Module& zoo =
        Modules::Add("Zoo", [](Module& module) { module.Add<Herd<int>, Animal, Limit, Cat>(); });
    Modules::Add("Street", [](Module& module) { module.Add<StrayCat>(); });
    const Type *herd = &TypeOf<Herd<int>>(), *animal = &TypeOf<Animal>();
    const Type *cat = &TypeOf<Cat>(), *stray = &TypeOf<StrayCat>();

    EXPECT_THAT(Util::GetSubClasses<Animal>(zoo, true), ElementsAre(herd, cat));
    EXPECT_THAT(Util::GetSubClassesInAllAssemblies<Animal>(), ElementsAre(cat, stray));
    EXPECT_THAT(Util::GetSubClassesInAllAssemblies<Animal>("Zoo"), ElementsAre(stray));
    EXPECT_THAT(Util::GetAttributedClasses<Tagged>(zoo), ElementsAre(herd, animal, cat));
    EXPECT_THAT(Util::GetAttributedClassesInAllAssemblies<Tagged>(), ElementsAre(herd, animal, cat, stray));
    EXPECT_THAT(Util::GetClassesWithAttribute<Tagged>(), ElementsAre(animal));
    EXPECT_EQ(Util::GetTypeByString("Cat"), stray);
    EXPECT_EQ(Util::GetTypeByString("Animal"), animal);
    EXPECT_EQ(Util::GetTypeByString("Dog"), nullptr);
}

TEST(ReflectionUtil, ReachesPublicMembersByName) {
    Tuning tuning;
    const Value object = Value::Borrow(tuning);
    Util::SetFieldValue(object, "lives", Value::Of(4));
    EXPECT_EQ(Util::GetField<int>(object, "lives"), 4);
    EXPECT_THAT(Util::GetFieldNameList(object), ElementsAre("lives", "mode", "limits", "spare"));
    EXPECT_EQ(Util::TryGetPropertyValue<int>(object, "Twice"), std::pair(8, true));
    EXPECT_EQ(Util::TryGetPropertyValue<int>(object, "Thrice"), std::pair(0, false));
    EXPECT_FALSE(Util::HasProperty<float>(object, "Twice"));

    EXPECT_TRUE(Util::TryGetFieldValue(object, "hidden", true).IsNull());
    EXPECT_THAT([&] { Util::GetField<int>(object, "hidden"); },
                Fails("field hidden not found in type Game.Tuning"));
    EXPECT_THAT([&] { Util::TryGetFieldValue(object, "x"); },
                Fails("[ReflectionUtil] Field name x do not exist"));
    EXPECT_THAT([&] { Util::TryGetFieldObjValue<int>(object, "x"); },
                Fails("[x] do not exist in type [Game.Tuning]"));
    EXPECT_THROW(Util::GetField<float>(object, "lives"), InvalidCastError);
    EXPECT_THROW(Util::SetFieldValue(object, "hidden", Value::Of(1)), NullValueError);
}

TEST(ReflectionUtil, CallsMethods) {
    Tuning tuning;
    const Value object = Value::Borrow(tuning);
    const std::vector numbers{Value::Of(2), Value::Of(10), Value::Of(99)};

    EXPECT_EQ(Util::CallMethod<int>(object, "Grant", std::span(numbers).first(2)), 24);
    EXPECT_TRUE(Util::TryCallMethodArgumentFlexable(object, "Grant"));
    EXPECT_TRUE(Util::TryCallMethodArgumentFlexable(object, "Grant", numbers));
    EXPECT_FALSE(Util::TryCallMethodArgumentFlexable(object, "Cheat"));
    EXPECT_EQ(Util::GetExecuteDelegate(*TypeOf<Tuning>().FindMethod("Grant"))(object, numbers),
              Value::Of(67));
    EXPECT_THROW(Util::CallMethod(object, "Cheat"), NullValueError);
}

TEST(ReflectionUtil, ConvertsTextsStrictlyOrLeniently) {
    EXPECT_EQ(Util::ReflectionStr<float>("1.5"), 1.5f);
    EXPECT_TRUE(Util::ReflectionStr<bool>("TRUE"));
    EXPECT_THROW(Util::ReflectionStr<int>("x"), FormatError);
    EXPECT_THAT([] { Util::ReflectionStr<std::int16_t>("1"); },
                Fails("[ReflectionUtil] Type int16 not supported"));

    EXPECT_EQ(Util::GetTypeValue(TypeOf<int>(), "x"), Value::Of(0));
    EXPECT_EQ(Util::GetTypeValue(TypeOf<Mode>(), "hARD"), Value::Of(Mode::Hard));
    EXPECT_THROW(Util::GetTypeValue(TypeOf<Mode>(), "Brutal"), ArgumentError);
    EXPECT_THROW(Util::GetTypeValue(TypeOf<Limit>(), "{"), JsonException);
}

TEST(ReflectionUtil, TellsSortsOfTypesApart) {
    struct Prices : std::map<std::string, int> {};
    EXPECT_TRUE(Util::TypeIsDictionary(TypeOf<Prices>()));
    EXPECT_THAT([] { Util::SetDictionary(Value::Of(Prices()), "a", "1"); }, Fails("is not a dictionary"));
    EXPECT_THROW(Util::SetDictionary(Value::Of(std::map<int, int>()), "1", "1"), ArgumentError);

    EXPECT_TRUE(Util::IsBasicType("long"));
    EXPECT_FALSE(Util::IsBasicType("int64"));
    EXPECT_EQ(Util::GetDefault(TypeOf<Mode>()), Value::Of(Mode::Easy));
    EXPECT_TRUE(Util::GetDefault(TypeOf<Tuning>()).IsNull());
    EXPECT_EQ(Util::DefaultForType(TypeOf<Tuning>()).As<Tuning>().lives, 3);
}

TEST(ReflectionUtil, SetsAlongAPathAndMakesTheDictionariesOnTheWay) {
    Tuning tuning;
    const auto set = [&](const char* path, const char* text) {
        Util::ReflectionSet(Value::Borrow(tuning), path, text);
    };
    set("lives", "12");
    set("mode", "hard");
    set("table[k1][k2]", "5");
    set("limits[a][max]", "7");
    set("limits[b]", "{'max': 8}");
    set("spare[max]", "9");
    EXPECT_EQ(tuning.table->at("k1").at("k2"), 5);
    EXPECT_EQ(JsonMapper::Instance().ToJson(tuning),
              R"({"Twice":24,"lives":12,"mode":1,"limits":{"a":{"max":7},"b":{"max":8}},"spare":null})");

    EXPECT_THAT([&] { set("hidden", "1"); }, Fails<ArgumentError>("[Tuning] Can't find field [hidden]"));
    EXPECT_THAT([&] { set("nope[a]", "1"); }, Fails("[GetTargetFiled] Field not found : nope"));
    EXPECT_THAT([&] { set("limits[c]", "null"); }, Fails("key [c] value [null] can not assign to"));
    EXPECT_THAT([&] { set("spare", "[]"); },
                Fails("[SetObect] [Game.Tuning] field [spare] value [[]] can not assign to [shared<Limit>], "
                      "Game.Tuning[spare]=[] is not allowed"));
    EXPECT_THROW(set("[]", "1"), OutOfRangeError);
    EXPECT_EQ(Util::GetSubName("map[k1][k2]").second, "k1");
}

template <class Self, class Mark>
struct Marked : StuffObject<Self>, Mark {
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<StuffObject<Self>>().template Base<Mark>();
    }
};
struct Mail : Marked<Mail, IAutoTouch> {};
struct Gizmos : Marked<Gizmos, IAutoTouchEditor> {};
struct Keeper : Marked<Keeper, Animal> {};

class MarkedManagers : public testing::TestWithParam<engine::Platform> {};

TEST_P(MarkedManagers, AreCreatedByType) {
    const test::TestGame game({.system = {.platform = GetParam()}});
    const Module& module =
        Modules::Add("Game", [](Module& each) { each.Add<Mail, Gizmos, Keeper, Herd<int>>(); });

    StuffUtil::AotoTouch();
    EXPECT_TRUE(Mail::Actived());
    EXPECT_EQ(Gizmos::Actived(), GetParam() == engine::Platform::Editor);
    EXPECT_FALSE(Keeper::Actived());

    const auto animals = StuffUtil::GetAllSubClassStuff<Animal>(module);
    EXPECT_THAT(animals, ElementsAre(Keeper::Stuff().Get()));
    EXPECT_THROW(StuffUtil::GetStuff(TypeOf<Cat>()), NullValueError);
}

INSTANTIATE_TEST_SUITE_P(On, MarkedManagers,
                         testing::Values(engine::Platform::Android, engine::Platform::Editor));

}  // namespace
}  // namespace overture
