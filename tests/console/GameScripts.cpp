// The game that the console's tests load from bytes.

#include "console/CDebug.h"
#include "engine/reflect/Module.h"

namespace game {

using namespace overture;

enum class Area { Debt = -5, Shop = 2, Town = 1 };

void Describe(TypeBuilder<Area>& type) {
    // clang-format off
    type.Attribute(CDebugSubSystemAttribute{})
        .Enumerator("Debt", Area::Debt)
        .Enumerator("Shop", Area::Shop).With(CDebugSubSystemLabelAttribute{"商店"})
        .Enumerator("Town", Area::Town);
    // clang-format on
}

enum class Unmarked { Nine = 9 };

void Describe(TypeBuilder<Unmarked>& type) {
    type.Enumerator("Nine", Unmarked::Nine);
}

/// Stands for a class of another module.
struct Foreign {
    static void Wipe() {}
    static void Describe(TypeBuilder<Foreign>& type) { type.Method("Wipe", &Wipe); }
};

struct Cheats : Foreign {
    static void Give(int count, const std::string& what, bool isFree, Area area) {
        CDebug::Log(fmt::format("{} {} {}", count, what, isFree), static_cast<int>(area));
    }
    static void Fail() { throw OverflowError("too rich"); }
    static void Nothing() {}
    void OfAnObject() {}

    /// Left to itself, the optimiser would make one jump of the two calls.
    static void Choose(bool isLeft) {
        if (isLeft) {
            CDebug::Log("left");
        } else {
            CDebug::Log("right");
        }
    }

    [[gnu::always_inline]] static void Helper(int skipLine) { CDebug::LogWarning(skipLine, "helped"); }
    static void Help(int skipLine) { Helper(skipLine); }

    static void Describe(TypeBuilder<Cheats>& type) {
        // clang-format off
        type.Base<Foreign>()
            .Method("Give", &Give).Private()
            .Method("Fail", &Fail).Method("Nothing", &Nothing).Method("OfAnObject", &Cheats::OfAnObject)
            .Method("Twice", &Fail).Method("Twice", &Nothing)
            .Method("Choose", &Choose).Method("Help", &Help);
        // clang-format on
    }
};

}  // namespace game

void OvertureDescribeModule(overture::Module& module) {
    module.Add<game::Unmarked, game::Area, game::Cheats>();
}
