/*
 * Exercises the reflection layer on a small set of described types: member lists, access through
 * type-erased values, text forms of enumerations, and the errors for misuse. The Describe
 * functions supply what the tests look up by name, so a change to one of them changes the expected
 * strings below. Dog is the centre of most tests because it combines inheritance, a private field,
 * a property without a setter and overloaded methods. The last test goes one level up and looks
 * types up through a registered module.
 */
#include <gmock/gmock.h>

#include "engine/reflect/Module.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using test::Fails;
using testing::ElementsAre;

enum class Mood : std::uint8_t { Calm = 1, Angry = 2 };

void Describe(TypeBuilder<Mood>& type) {
    type.Enumerator("Calm", Mood::Calm).Enumerator("Angry", Mood::Angry);
}

struct Label {
    std::string text;
};

// Has a virtual destructor and a data member so that it takes up room, which puts the Animal part
// of a Dog at an offset other than zero.
struct Padding {
    virtual ~Padding() = default;
    double unused = 0;
};

struct Animal {
    virtual ~Animal() = default;
    int legs = 4;
    static inline int census = 0;

    static void Describe(TypeBuilder<Animal>& type) {
        type.Attribute(Label{"living"}).Field("legs", &Animal::legs).Field("census", &census);
    }
};

/// Its described base does not come first, so a missing upcast shows.
struct Dog : Padding, Animal {
    std::optional<std::string> name;
    std::vector<std::shared_ptr<Dog>> pups;

    int Paws() const { return legs; }
    void SetPaws(int paws) { legs = paws; }
    std::string Bark(std::string_view sound, int times) { return fmt::format("{} x{}", sound, times); }

    static void Describe(TypeBuilder<Dog>& type) {
        type.Name("Farm.Dog").Base<Animal>();
        type.Field("name", &Dog::name).Private().Field("pups", &Dog::pups);
        // Feet gets a getter only, which is what makes setting it an error in the misuse test.
        type.Property("Paws", &Dog::Paws, &Dog::SetPaws).With(Label{"count"}).Property("Feet", &Dog::Paws);
        // The unary plus turns each lambda into a plain function pointer. Two methods share the
        // name Twice so that a lookup by name alone is ambiguous.
        type.Method("Bark", &Dog::Bark).Method("Twice", +[] {}).Method("Twice", +[](int) {});
    }
};

TEST(Type, ListsItsOwnMembersBeforeThoseOfItsBases) {
    const Type& dog = TypeOf<Dog>();
    std::vector<std::string> fields;
    for (const Field& field : dog.Fields()) {
        fields.push_back(
            fmt::format("{}{} {}", field.IsPublic() ? "" : "-", field.ValueType().FullName(), field.Name()));
    }
    EXPECT_THAT(fields, ElementsAre("-optional<string> name", "list<shared<Farm.Dog>> pups", "int32 legs",
                                    "int32 census"));
    EXPECT_EQ(dog.Name(), "Dog");
    // Dog has no Label of its own. The search goes on to Animal and finds "living", while the
    // own-attribute search stops at Dog.
    EXPECT_EQ(dog.FindAttribute<Label>()->text, "living");
    EXPECT_EQ(dog.FindOwnAttribute<Label>(), nullptr);
    EXPECT_EQ(dog.FindProperty("Paws")->FindAttribute<Label>()->text, "count");
}

TEST(Type, MembersWorkOnAnObjectKnownOnlyByItsBase) {
    const Type& dog = TypeOf<Dog>();
    // The value is made from a pointer to Animal, yet must report Dog, the type of the object
    // itself.
    const Value value = Value::Of(dog.Create().To<std::shared_ptr<Animal>>());
    ASSERT_EQ(value.GetType(), dog);

    dog.FindField("legs")->Set(value, Value::Of(3));
    EXPECT_EQ(dog.FindProperty("Paws")->Get(value), Value::Of(3));
    // The field census is static, so it needs no object and an empty value will do. The same on
    // legs throws.
    dog.FindField("census")->Set({}, Value::Of(9));
    EXPECT_EQ(Animal::census, 9);

    EXPECT_TRUE(dog.FindField("name")->Get(value).IsNull());
    dog.FindField("name")->Set(value, Value::Of("Rex"));
    EXPECT_EQ(value.As<Dog>().name, "Rex");

    // The null second argument arrives as the int 0, hence "x0".
    const Value arguments[] = {Value::Of("woof"), Value()};
    EXPECT_EQ(dog.FindMethod("Bark")->Invoke(value, arguments).ToText(), "woof x0");
}

TEST(Type, AnOptionalOfANestedRecordCanBeFilled) {
    // The initializer of a nested class's member counts only once the enclosing class is complete,
    // so a check made inside Kennel may find that Roof can't be default constructed. Filling the
    // optional from outside must work all the same.
    struct Kennel {
        struct Roof {
            int tiles = 12;
        };
        std::optional<Roof> roof;
    } kennel;
    TypeOf<std::optional<Kennel::Roof>>().Nullable().emplace(&kennel.roof);
    EXPECT_EQ(kennel.roof->tiles, 12);
}

TEST(Type, MisuseThrows) {
    const Type& dog = TypeOf<Dog>();
    const Value value = dog.Create();
    EXPECT_THAT([&] { dog.FindField("legs")->Set(value, Value::Of("x")); },
                Fails<InvalidCastError>("string"));
    EXPECT_THAT([&] { dog.FindField("pups")->Get(Value::Of(Animal())); }, Fails<InvalidCastError>());
    EXPECT_THAT([&] { dog.FindField("legs")->Get({}); }, Fails<NullValueError>());
    EXPECT_THAT([&] { dog.FindProperty("Feet")->Set(value, {}); }, Fails<InvalidOperationError>("Feet"));
    EXPECT_THAT([&] { dog.FindMethod("Bark")->Invoke(value); }, Fails<ArgumentError>("2 arguments"));
    EXPECT_THAT([&] { dog.FindMethod("Twice"); }, Fails<InvalidOperationError>("several"));
}

TEST(Type, EnumerationsGoToAndFromText) {
    const Type& mood = TypeOf<Mood>();
    EXPECT_EQ(mood.Parse("angry", true).ToText(), "Angry");
    // Calm is 1, and combined with 2 it gives 3. No enumerator has that value, so the text is the
    // number.
    EXPECT_EQ(mood.Parse("Calm, 2").ToText(), "3");
    EXPECT_THAT([&] { mood.Parse("angry"); }, Fails<ArgumentError>("angry"));
    // Mood is stored in a std::uint8_t, which ends at 255.
    EXPECT_THAT([&] { mood.Parse("256"); }, Fails<OverflowError>());
}

TEST(Modules, WhatCannotBeLoadedIsAnError) {
    Modules::Add("Farm", [](Module& module) { module.Add<Dog>(); });
    EXPECT_EQ(Modules::Load("Farm").FindType("Farm.Dog"), &TypeOf<Dog>());
    EXPECT_THAT([] { Modules::Load("Zoo"); }, Fails<ModuleNotFoundError>("Zoo"));
    EXPECT_THAT([] { Modules::LoadFromBytes("Zoo", AsBytes("not code")); }, Fails<BadModuleError>("Zoo"));
    // Farm was added above. The bytes are empty too, but the name is what gets reported.
    EXPECT_THAT([] { Modules::LoadFromBytes("Farm", {}); }, Fails<BadModuleError>("already"));
}

}  // namespace
}  // namespace overture::engine
