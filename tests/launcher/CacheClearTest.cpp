/*
 * Checks that a stored request makes GameCacheClearManager clear the download cache once, at the
 * next call, and tell the player how it went. The fixture puts a file into the cache, so its
 * presence shows whether anything was cleared.
 */
#include "SamplePages.h"
#include "engine/packages/DownloadCache.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/ScreenQuery.h"
#include "launcher/GameCacheClearManager.h"

namespace overture {
namespace {

using namespace ::testing;
using engine::KeyValueStore, engine::VisibleTexts;

class CacheClear : public test::SamplePages {
protected:
    static constexpr const char* kRequest = "GameSettingsManager_ClearCacheNextTime";
    const Path bundle = engine::DownloadCacheFolder() / "MainPackage/bundle";

    CacheClear() { engine::ReplaceFile(bundle, "content"); }
};

TEST_F(CacheClear, HappensOnceOnRequestAndIsReported) {
    // Without a request the task is done at once and the file stays.
    EXPECT_TRUE(GameCacheClearManager::TryClearCacheAsync().IsDone());
    EXPECT_TRUE(engine::IsFile(bundle));
    EXPECT_EQ(game.Logged().Count("ClearCache"), 0);

    KeyValueStore::SetInt(kRequest, 2);
    const Task<> clear = GameCacheClearManager::TryClearCacheAsync();
    game.Step();
    EXPECT_FALSE(engine::IsFile(bundle));
    // The request is withdrawn while the dialog is still open. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(KeyValueStore::GetInt(kRequest, -1), 0);
    EXPECT_EQ(game.Logged().Count("ClearCache : True"), 1);
    EXPECT_THAT(VisibleTexts(), UnorderedElementsAre("The cache has been cleared.", "Yes", "OK"));
    // The task lasts until the player has answered.
    EXPECT_FALSE(clear.IsDone());
    user.Click("OK");
    clear.Result();
}

TEST_F(CacheClear, AFailureIsReportedAndNotTriedAgain) {
    KeyValueStore::SetInt(kRequest, 1);
    // A link to itself cannot be entered, whatever the rights of the user who runs the test.
    const Path data = engine::System::PersistentFolder();
    // The real folder has to give up its name first, as a link cannot be created over it.
    std::filesystem::rename(data, data.string() + ".moved");
    std::filesystem::create_symlink(data, data);

    const Task<> clear = GameCacheClearManager::TryClearCacheAsync();
    user.WaitFor("The cache could not be cleared.");
    user.Click("Yes");
    clear.Result();
    EXPECT_EQ(game.Logged().Count("ClearCache : False"), 1);
    // A failed attempt uses up the request too, so the next start does not repeat it.
    EXPECT_EQ(KeyValueStore::GetInt(kRequest, -1), 0);
}

}  // namespace
}  // namespace overture
