#include <gmock/gmock.h>

#include "core/events/GameEventDriver.h"
#include "engine/reflect/Module.h"
#include "localization/LocalTranslateExtension.h"
#include "modules/Census.h"
#include "support/TestGame.h"

namespace overture::test {
namespace {

TEST(LoadedModules, ShareSingletonsAndEventListsWithTheLibraryTheProgramAndEachOther) {
    TestGame game;
    const Path folder = BuildFolder() / "tests/core/modules";
    Modules::SetSearchFolder(folder);
    GameEventDriver::Initialize("WitnessByName");
    Modules::LoadFromBytes("Hot", engine::ReadFile(folder / "WitnessFromBytes.so"));
    GameEventDriver::Initialize("Hot");

    Registry::Stuff()->Touch();
    game.WriteResource("LoadingPageTranslate.csv", "");
    LocalTranslateExtension::LocalizeInRes("makes the library create its manager");

    std::map<std::string, Census::Sighting> sightings;
    GameEventDriver::Invoke(Census{&sightings});

    ASSERT_EQ(sightings.size(), 2);
    for (const auto& [module, sighting] : sightings) {
        SCOPED_TRACE(module);
        EXPECT_EQ(sighting.programsManager.Get(), Registry::Stuff().Get());
        EXPECT_EQ(sighting.librarysManager->GetNode().FullPath(), "StuffRoot/Default/LocalConfigManager");
        EXPECT_EQ(sighting.witnessesHeard, 2);
    }
    EXPECT_FALSE(sightings["WitnessByName"].witnessesManager);
    EXPECT_TRUE(sightings["WitnessFromBytes"].witnessesManager);
}

}  // namespace
}  // namespace overture::test
