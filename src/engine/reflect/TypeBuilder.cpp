/*
 * Lists the members of the geometry types for reflection, in the order in which they will be
 * enumerated. `TypeOf` calls these free functions while it makes the types.
 */
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Describe(TypeBuilder<Vec2>& type) {
    type.Name("Vec2").Field("x", &Vec2::x).Field("y", &Vec2::y);
}

void Describe(TypeBuilder<Vec3>& type) {
    type.Name("Vec3").Field("x", &Vec3::x).Field("y", &Vec3::y).Field("z", &Vec3::z);
}

void Describe(TypeBuilder<Vec4>& type) {
    type.Name("Vec4").Field("x", &Vec4::x).Field("y", &Vec4::y).Field("z", &Vec4::z).Field("w", &Vec4::w);
}

// Gives no name, so `TypeAssembler::Finish` falls back on `ReadableTypeName`.
void Describe(TypeBuilder<Rect>& type) {
    type.Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
}

void Describe(TypeBuilder<Color>& type) {
    type.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    type.Method("Parse", &Color::Parse);
}

}  // namespace overture::engine
