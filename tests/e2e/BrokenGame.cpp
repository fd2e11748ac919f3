// Hot code whose start-up method fails.

#include "engine/reflect/Module.h"

namespace {

struct Ignition {
    static void Start() { throw overture::InvalidOperationError("out of fuel"); }
    static void Describe(overture::TypeBuilder<Ignition>& type) { type.Method("Start", &Start); }
};

}  // namespace

void OvertureDescribeModule(overture::Module& module) {
    module.Add<Ignition>();
}
