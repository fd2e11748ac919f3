// Code whose stacks CallStackTest.cpp knows by their line numbers.

#include <functional>

#include "engine/base/Log.h"
#include "engine/reflect/Module.h"

namespace shop {

struct Item {};

struct Till {
    // Forced inline, so the throw lands in Sell's machine code and this function has a source line
    // but no call frame of its own.
    [[gnu::always_inline]] void Refuse(const Item&, int count) const {
        throw overture::ArgumentError("{} are too many", count);
    }

    // Kept out of line, so that a frame remains to hold the inlined throw.
    [[gnu::noinline]] static void Sell(const std::string&, int count) { Till().Refuse({}, count); }
    static void Open() { Sell("tea", 3); }

    [[gnu::noinline]] static void Complain(const char* about) { overture::Log::Warning("no {}", about); }
    static void Close();

    static void Describe(overture::TypeBuilder<Till>& type) {
        type.Method("Open", &Open).Method("Close", &Close);
    }
};

void Till::Close() {
    // Going through std::function puts library frames between Complain and Close.
    const std::function<void(float)> last = [](float) { Complain("change"); };
    last(1);
}

}  // namespace shop

void OvertureDescribeModule(overture::Module& module) {
    module.Add<shop::Till>();
}
