#pragma once

#include "engine/reflect/Value.h"

namespace overture::engine {

enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class Blend { Off, Alpha, Add };
enum class Cull { Off, Back };

void Describe(TypeBuilder<CompareFunction>& type);
void Describe(TypeBuilder<Blend>& type);
void Describe(TypeBuilder<Cull>& type);

struct DepthState {
    /// How a new pixel's distance must compare with the one that is there.
    CompareFunction test = CompareFunction::LessEqual;
    bool write = true;

    bool operator==(const DepthState&) const = default;
};

/// How the pixels of a draw meet those of its target.
struct DrawState {
    Blend blend = Blend::Off;
    DepthState depth;
    Cull cull = Cull::Back;
};

}  // namespace overture::engine
