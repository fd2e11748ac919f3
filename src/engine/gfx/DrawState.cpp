/*
 * Registers the comparison, blend and cull modes with the reflection builder, one overload for
 * each enum. The names are separate string literals, so an enumerator that is added or renamed in
 * the header needs its entry changed here too.
 */
#include "engine/gfx/DrawState.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {

void Describe(TypeBuilder<CompareFunction>& type) {
    using enum CompareFunction;
    type.Enumerator("Never", Never)
        .Enumerator("Less", Less)
        .Enumerator("Equal", Equal)
        .Enumerator("LessEqual", LessEqual)
        .Enumerator("Greater", Greater)
        .Enumerator("NotEqual", NotEqual)
        .Enumerator("GreaterEqual", GreaterEqual)
        .Enumerator("Always", Always);
}

void Describe(TypeBuilder<Blend>& type) {
    type.Enumerator("Off", Blend::Off).Enumerator("Alpha", Blend::Alpha).Enumerator("Add", Blend::Add);
}

void Describe(TypeBuilder<Cull>& type) {
    type.Enumerator("Off", Cull::Off).Enumerator("Back", Cull::Back);
}

}  // namespace overture::engine
