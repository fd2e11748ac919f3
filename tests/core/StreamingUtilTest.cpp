#include <gmock/gmock.h>

#include "core/StreamingUtil.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::Platform;

class StreamingAssets : public testing::TestWithParam<Platform> {
protected:
    template <class T>
    T Load(std::string path) {
        return game.Await(StreamingUtil::LoadStreamingAssetsAsync<T>(std::move(path)));
    }

    TestGame game{{.system = {.platform = GetParam()}}};
    const bool isAndroid = GetParam() == Platform::Android;
};
INSTANTIATE_TEST_SUITE_P(ByRequestAndFromDisk, StreamingAssets,
                         testing::Values(Platform::Android, Platform::Ios));

TEST_P(StreamingAssets, LoadAsBytesOrText) {
    const std::string name = "new folder/100% 文本 #1?.txt";
    FileUtil::WriteAllTextAutoCreateDir(StreamingUtil::GetPathForStreamingAsset(name), "\uFEFFhi");

    EXPECT_EQ(Load<std::string>(name), "hi");
    EXPECT_EQ(Load<Bytes>(name), engine::ToBytes("\uFEFFhi"));
    EXPECT_THAT([&] { Load<float>(name); }, Fails("unsupport T : float"));
    EXPECT_EQ(StreamingUtil::LoadStreamingAssetsAsync<Bytes>(name).IsDone(), !isAndroid);
}

TEST_P(StreamingAssets, FailThroughTheTaskWhenMissing) {
    const Task<Bytes> task = StreamingUtil::LoadStreamingAssetsAsync<Bytes>("missing");
    EXPECT_THAT([&] { game.Await(task); }, Fails<IoError>());

    const std::string path = StreamingUtil::GetPathForStreamingAsset("missing");
    EXPECT_EQ(game.Logged().Count("error in load file: " + path), isAndroid ? 1 : 0);
    if (!isAndroid)
        EXPECT_THAT([&] { FileUtil::ReadAsync<std::string>(path).Forget(); }, Fails<FileNotFoundError>());
}

}  // namespace
}  // namespace overture::test
