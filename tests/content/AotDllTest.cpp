#include <gtest/gtest.h>

#include "content/AotDllManager.h"
#include "support/TestGame.h"

namespace overture::test {
namespace {

using engine::System;

TEST(AotDlls, AreFetchedFromAGameFolderWhosePathHasCharactersThatAnAddressEscapes) {
    const TemporaryFolder folder;
    TestGame game({.system = {.gameFolder = folder / "a b#c%41?d=1&e+f;g 游戏" / "game"}});
    game.WriteResource("HotCodeSetting.settings", R"({"AotDllList": ["First"], "Key": "0123456789abcdef"})");
    game.WriteStreaming(HotCodeSetting::GetMD5("First.dll.bytes"), "image");

    game.Await(AotDllManager::Stuff()->InitAsync());

    EXPECT_EQ(AotDllManager::Stuff()->GetAssetData("First"), engine::ToBytes("image"));
}

}  // namespace
}  // namespace overture::test
