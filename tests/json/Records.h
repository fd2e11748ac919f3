/*
 * Supplies the JSON tests with an enum and two records that can be read and filled through
 * reflection. Each record's Describe registers its members by name and member pointer, so a new
 * member needs a Field call there before a mapper can know of it.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "json/DateTime.h"
#include "json/Decimal.h"
#include "json/JsonRef.h"

namespace overture::test {

enum class Rarity : std::uint8_t { Common, Rare, Epic };

/// One member "v" of any type.
template <class T>
struct Holder {
    T v{};

    // The given name is the same for every T and appears as the declaring type in conversion
    // errors.
    static void Describe(TypeBuilder<Holder>& type) { type.Name("Holder").Field("v", &Holder::v); }
};

/// A member of every sort that the mappers know.
struct Everything {
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint16_t small = 0;
    // Starts out non-zero so that a test can see whether an absent member resets it.
    char16_t letter = u'a';
    std::int32_t count = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double real = 0;
    std::string text;
    Rarity rarity{};
    Decimal price;
    DateTime when;
    std::optional<int> maybe;
    std::array<int, 2> pair{};
    std::vector<bool> flags;
    std::map<int, std::string> names;
    JsonRef tree;
    Value boxed;
    // Pointers, because the record is still incomplete at this point and could not contain itself
    // by value.
    std::vector<std::shared_ptr<Everything>> children;

    static void Describe(TypeBuilder<Everything>& type) {
        using E = Everything;
        type.Field("flag", &E::flag).Field("tiny", &E::tiny).Field("small", &E::small);
        type.Field("letter", &E::letter).Field("count", &E::count).Field("huge", &E::huge);
        type.Field("ratio", &E::ratio).Field("real", &E::real).Field("text", &E::text);
        type.Field("rarity", &E::rarity).Field("price", &E::price).Field("when", &E::when);
        type.Field("maybe", &E::maybe).Field("pair", &E::pair).Field("flags", &E::flags);
        type.Field("names", &E::names).Field("tree", &E::tree).Field("boxed", &E::boxed);
        type.Field("children", &E::children);
    }
};

}  // namespace overture::test
