/*
 * Checks how the environment is chosen and how its settings are looked up. Each test gets a fresh
 * game from the fixture, and With writes the manifest before it asks for the manager.
 */
#include "config/EnvManager.h"
#include "engine/system/KeyValueStore.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture {
namespace {

using engine::KeyValueStore;
using test::Fails;

class Environments : public ::testing::Test {
protected:
    EnvManager& With(std::string_view manifest) {
        game.WriteResource("game-manifest.json", manifest);
        return *EnvManager::Stuff();
    }

    test::TestGame game;
};

TEST_F(Environments, TheOverrideBeatsTheStoredChoiceWhichBeatsTheFirstListed) {
    // Blanks around a name are dropped, but the empty entry between two commas stays.
    EnvManager& env = With(R"({"env.list": " dev , qa,,live"})");
    EXPECT_THAT(env.EnvList(), ::testing::ElementsAre("dev", "qa", "", "live"));
    EXPECT_EQ(env.FinalEnv(), "dev");

    env.SetOriginEnv("qa");
    EXPECT_EQ(env.FinalEnv(), "qa");
    // Names are compared with their case, so QA is not the listed qa.
    EXPECT_THAT([&] { env.SetOriginEnv("QA"); },
                Fails("env QA is invalid. forget to config in game-manifest.json?"));

    // An override need not be listed, and it leaves the stored choice alone.
    env.overrideEnv = "review";
    EXPECT_EQ(env.FinalEnv(), "review");
    EXPECT_EQ(KeyValueStore::GetText("env"), "qa");

    env.DeleteLocalCache();
    EXPECT_EQ(env.OriginEnv(), "dev");
}

TEST_F(Environments, AStoredChoiceMustBeListedButTheDefaultNeedNot) {
    // Neither this name nor the default is in the list. The stored one is passed over for that,
    // though not erased, while the default is taken as it stands.
    KeyValueStore::SetText("env", "retired");
    EXPECT_EQ(With(R"({"env.list": "dev", "env.default": "live"})").OriginEnv(), "live");
    EXPECT_EQ(KeyValueStore::GetText("env"), "retired");
}

TEST_F(Environments, SettingsComeFromTheEnvironmentInForce) {
    // There is no list, default or stored choice here, so nothing is in force until the override
    // is set.
    EnvManager& env = With(R"({"qa": {"remote": "http://qa", "shop": {"port": 80}}})");
    EXPECT_THAT([&] { env.GetConfigOfEnv("remote"); }, Fails("env not set, set EnvManager.Env first"));

    env.overrideEnv = "qa";
    EXPECT_EQ(env.GetConfigOfEnv("remote"), "http://qa");
    EXPECT_EQ(env.GetConfigOfEnv("absent", "fallback"), "fallback");
    EXPECT_TRUE(env.GetConfigObjectOfEnv("shop")->HasKey("port"));
    EXPECT_EQ(env.GetConfigObjectOfEnv("absent"), nullptr);

    // An absent key gave null above, but an environment without a section makes the lookup throw
    // and name it.
    env.overrideEnv = "nowhere";
    EXPECT_EQ(env.LocalConfig(), nullptr);
    EXPECT_THAT([&] { env.GetConfigObjectOfEnv("shop"); }, Fails("nowhere"));
}

TEST_F(Environments, AfterAFailureOfTheManifestThereAreNone) {
    EXPECT_THAT([] { EnvManager::Stuff()->EnvList(); }, Fails("not found"));
    // The file lists dev by now, yet the list stays empty after the failed first call, so there is
    // no first entry to take.
    EXPECT_THAT([&] { With(R"({"env.list": "dev"})").OriginEnvDefault(); }, Fails<OutOfRangeError>());
}

}  // namespace
}  // namespace overture
