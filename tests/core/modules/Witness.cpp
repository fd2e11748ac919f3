// Built twice, under two names.

#include "Census.h"
#include "core/events/GameEventDriver.h"
#include "core/events/IRegisterBridge.h"
#include "engine/reflect/Module.h"
#include "localization/LocalConfigManager.h"

namespace overture::test {

// Neither the library nor the test program knows these two.
struct Guild : StuffObject<Guild> {};
struct Echo {
    int* count;
};

namespace {

void Testify(const Census& census) {
    Census::Sighting& sighting = (*census.sightings)[WITNESS_NAME];
    // Asking first keeps `Stuff` from finding the node by name, which would hide a slot of the module's own.
    if (Registry::Actived()) sighting.programsManager = Registry::Stuff();
    if (LocalConfigManager::Actived()) sighting.librarysManager = LocalConfigManager::Stuff();
    if (Guild::Actived()) sighting.witnessesManager = Guild::Stuff();
    Guild::Stuff()->Touch();
    GameEventDriver::Invoke(Echo{&sighting.witnessesHeard});
}

struct Injected : IRegisterBridge {
    static void Describe(TypeBuilder<Injected>& type) {
        type.Name("GameEvent.___Injected___").Base<IRegisterBridge>();
    }
    void StaticRegister() override {
        GameEventDriver::RegisterEvent<Census>(Testify);
        GameEventDriver::RegisterEvent<Echo>([](Echo echo) { ++*echo.count; });
    }
};

}  // namespace
}  // namespace overture::test

void OvertureDescribeModule(overture::Module& module) {
    module.Add<overture::test::Injected>();
}
