#include <fmt/format.h>

#include "ContentGame.h"
#include "content/HotCodeDriver.h"
#include "content/SceneAssetManager.h"
#include "engine/reflect/CodeLoader.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;

constexpr const char* kList = "RuntimeInitializeOnLoads.json";

std::string Call(std::string_view method, std::string_view type = "Entry",
                 std::string_view module = "HotGame") {
    return fmt::format(
        R"({{"assemblyName": "{}", "nameSpace": "Hot", "className": "{}", "methodName": "{}"}})", module,
        type, method);
}

const std::string kPlainCall = R"({"assemblyName": "HotGame", "className": "Plain", "methodName": "Run"})";

std::string List(std::initializer_list<std::string> calls) {
    return fmt::format("[{}]", fmt::join(calls, ","));
}

class HotCode : public ContentGame {
protected:
    HotCode() {
        CreateFolder(System::StreamingFolder());
        std::filesystem::copy(images / "AotAssembly", System::StreamingFolder() / "AotAssembly");
    }

    void Load() { game.Await(HotCodeDriver::LoadAsync()); }
    int Count(std::string_view text) const { return game.Logged().Count(text); }

    const Path images = BuildFolder() / "tests/content/images";
    Publisher::Files files{
        {"a.bytes", std::string(AsText(ReadFile(images / "a.bytes")))},
        {kList, List({Call("Start")})},
        {"motto.txt", "onwards"},
        {"hotroot.scene", R"({"nodes": [{"components": [{"type": "Hot.Greeter", "guest": "Ann"}]}]})"},
    };
};

TEST_F(HotCode, ADownloadedModuleStartsCallsTheServicesAndBringsItsComponents) {
    files[kList] = List({Call("Start", "Entry", "Gone"), Call("Start", "Gone"), Call("NotStatic"),
                         Call("Start"), kPlainCall});
    publisher.Publish("2", files);
    ResPackageManager::SetResMode(ResModeType::Remote);
    answers = {Yes};
    Init();

    const LogCapture log;
    Load();
    game.Await(SceneAssetManager::Stuff()->LoadSceneAsync("hotroot.scene"));
    game.Step();
    EXPECT_THAT(log.All(),
                ElementsAreArray<std::string>({
                    "[AotMetadataManager] load aot dll from streaming assets",
                    "index: [\"Overture.Engine.bytes\", \"Overture.bytes\"]\n",
                    "[AotMetadataManager] loading Overture.Engine.bytes",
                    "[AotMetadataManager] loading Overture.bytes",
                    "[ResPackageManager] loading assembly data...",
                    "hot code is running",
                    "[ResPackageManager] assembly loaded",
                    "[AutoInitManager] call unit auto init",
                    "[AutoInitManager] invoke Hot.Entry.Start() ",
                    "[AutoInitManager] fail, not found assembly:Gone",
                    "[AutoInitManager] invoke Hot.Gone.Start() ",
                    "[AutoInitManager] fail, not found type:Hot.Gone",
                    "[AutoInitManager] invoke Hot.Entry.NotStatic() ",
                    "[AutoInitManager] fail, not found method:NotStatic",
                    "[AutoInitManager] invoke Hot.Entry.Start() ",
                    fmt::format("hot: onwards, manager {}", ResPackageManager::Stuff()->InstanceId()),
                    "[AutoInitManager] invoke Plain.Run() ",
                    "hot: plain",
                    "hot: hello Ann",
                }));

    Load();
    EXPECT_EQ(Count("load aot dll") + Count("loading assembly data"), 2);
    EXPECT_EQ(Count("hot: plain"), 2);
}

TEST_F(HotCode, MissingMetadataFailsTheLoadButRejectedMetadataIsOnlyLogged) {
    InitWithBuiltIn(files);
    game.WriteStreaming("AotAssembly/index.json", R"(["late.bytes"])");
    EXPECT_THROW(Load(), Error);
    EXPECT_EQ(Count("hot code is running"), 0);

    game.WriteStreaming("AotAssembly/late.bytes", "no image");
    Load();
    EXPECT_THAT(game.Logged().Errors().back(), HasSubstr("late.bytes was rejected: BadImage"));
    EXPECT_EQ(Count("hot: onwards"), 1);
}

TEST_F(HotCode, AModuleForAnotherInterfaceNeverRunsAndFailsForGood) {
    ModuleImage image = ModuleImage::Parse(AsBytes(files["a.bytes"]));
    ++image.interfaceVersion;
    InitWithBuiltIn({{"a.bytes", std::string(AsText(image.Serialize()))}});
    EXPECT_THAT([&] { Load(); }, Fails<BadModuleError>("interface version"));

    InitWithBuiltIn(files);
    EXPECT_THAT([&] { Load(); }, Fails<BadModuleError>("interface version"));
    EXPECT_EQ(Count("hot code is running"), 0);
}

TEST_F(HotCode, AFailedReadCanBeRepeatedButAMissingModuleIsFinal) {
    const Manifest manifest = publisher.Ship(System::GameFolder(), "1", files);
    RemoveFile(System::StreamingFolder() / "packages/MainPackage" /
               manifest.FindPath("a.bytes")->bundle.FileName());
    Init();
    EXPECT_THROW(Load(), FileNotFoundError);

    InitWithBuiltIn({{"motto.txt", ""}});
    EXPECT_THAT([&] { Load(); }, Fails<NullValueError>("a.bytes"));
    InitWithBuiltIn(files);
    EXPECT_THAT([&] { Load(); }, Fails<NullValueError>("a.bytes"));
}

TEST_F(HotCode, AFaultyListOrAFailingMethodEndsTheStart) {
    InitWithBuiltIn(files);
    Load();
    const std::pair<std::string, std::string> cases[] = {
        {List({Call("Fail"), kPlainCall}), "out of tea"},
        {List({Call("NeedsArgument"), kPlainCall}), "NeedsArgument"},
        {List({Call("Twin"), kPlainCall}), "several"},
        {kPlainCall, ""},
        {"null", ""},
    };
    for (const auto& [list, error] : cases) {
        InitWithBuiltIn({{kList, list}});
        EXPECT_THAT([&] { Load(); }, Fails(error)) << list;
    }
    InitWithBuiltIn({{"motto.txt", ""}});
    EXPECT_THAT([&] { Load(); }, Fails(kList));
    EXPECT_EQ(Count("hot: plain"), 0);
}

/// Takes the text of an image for the name of a module, whose one start-up method is part of this program.
struct Interpreter : CodeLoader {
    struct Script {
        static void Describe(TypeBuilder<Script>& type) {
            type.Name("Hot.Entry").Method("Start", &Script::Start);
        }
        static void Start() { Log::Info("interpreted: start"); }
    };

    MetadataResult TakeMetadata(ByteView /*image*/, MetadataMode mode) override {
        Log::Info("interpreted: {}", NameOf(mode));
        return MetadataResult::Ok;
    }
    const Module& LoadModule(ByteView image) override {
        return Modules::Add(std::string(AsText(image)), [](Module& module) { module.Add<Script>(); });
    }
};

TEST_F(HotCode, AnotherLoaderCanTakeThePlaceOfTheNativeOne) {
    files["a.bytes"] = "HotGame";
    InitWithBuiltIn(files);
    SetCodeLoader(std::make_unique<Interpreter>());
    Load();
    EXPECT_EQ(Count("interpreted: Superset"), 2);
    EXPECT_EQ(Count("interpreted: start"), 1);

    SetCodeLoader(nullptr);
    EXPECT_THROW(GetCodeLoader().LoadModule(AsBytes("Other")), BadModuleError);
}

TEST(HotCodeInTheEditor, IsSkipped) {
    TestGame game({.system = {.platform = Platform::Editor}});
    game.Await(HotCodeDriver::LoadAsync());
    EXPECT_THAT(game.Logged().All(), ElementsAre("[HotCodeDriver] skip in editor"));
}

}  // namespace
}  // namespace overture::test
