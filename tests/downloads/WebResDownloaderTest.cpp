/*
 * Exercises WebResDownloader, which turns an address into text, bytes, a texture, a sprite or an
 * audio clip and keeps the result in memory, in files under WebRes, or not at all. The tests tell
 * the sources apart by three signs: the requests that reached the test server, the log lines that
 * name the source, and the files left in the cache folder. Many of them also check that a failed
 * or unusable load leaves nothing behind, so that a later load of the same address starts afresh.
 */
#include <cstdlib>
#include <ctime>

#include "core/FileManager.h"
#include "downloads/WavFiles.h"
#include "downloads/WebResDownloader.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Images.h"
#include "support/Folders.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace std::string_literals;
using test::Fails;
using ::testing::ElementsAre, ::testing::IsEmpty, ::testing::MatchesRegex;

class WebResources : public ::testing::Test {
protected:
    // Runs the game until the load has ended and passes on its result or its exception. By default
    // it uses the file cache and lets no error status through.
    template <class T = std::string>
    std::shared_ptr<T> Load(const std::string& path, CacheType cacheType = CacheType::File,
                            bool allowFail = false) {
        return game.Await(WebResDownloader::LoadAsync<T>(server.Url(path), cacheType, allowFail));
    }

    std::string StoragePath(const std::string& path) {
        return WebResDownloader::ToStoragePath(server.Url(path));
    }

    // Lists all files below WebRes, in subfolders too, so a file written to an unexpected place
    // within the cache is also seen.
    static std::vector<std::string> CachedFiles() {
        return FileManager::GetFileList("WebRes", "*", SearchOption::AllDirectories);
    }

    // Looks in memory and on disk. The second check wants the whole cache folder empty, so a test
    // may call this only while no other address has been stored in a file.
    void ExpectNotCached(const std::string& path) {
        EXPECT_THAT([&] { WebResDownloader::Get<Bytes>(server.Url(path)); },
                    Fails("[RemoteRes] res: " + server.Url(path) + " not cached"));
        EXPECT_THAT(CachedFiles(), IsEmpty());
    }

    // The picture is higher than wide and has a single red pixel at (0, 4), so swapped sides or a
    // flipped image would not compare equal. The other pixels differ in each colour channel, which
    // shows up swapped channels too.
    static engine::Bitmap Picture() {
        engine::Bitmap picture(3, 5, {1, 2, 3, 255});
        picture.At(0, 4) = {200, 0, 0, 255};
        return picture;
    }
    void ServePicture(const std::string& path) {
        server.Serve(path, std::string(engine::AsText(EncodePng(Picture()))));
    }

    test::TestServer server;
    test::TestGame game;
};

TEST_F(WebResources, StoragePathsKeepTheFormOfStoredFiles) {
    EXPECT_EQ(WebResDownloader::ToStoragePath("https://h:8080/a/b.png?v=2"), "WebRes/h_8080/a/b.png_v=2");
    EXPECT_EQ(WebResDownloader::ToStoragePath("http://h/a"), "WebRes/h/a");
    EXPECT_EQ(WebResDownloader::ToStoragePath("HTTP://h/a"), "WebRes/HTTP_//h/a");
}

TEST_F(WebResources, AnUncachedLoadBreaksTheCachesOnTheWayAndKeepsNothing) {
    server.Serve("/f", "\uFEFF文\xFF");

    // The byte order mark is kept as part of the text, and the byte FF, which cannot occur in
    // UTF-8, turns into the replacement character instead of failing the load.
    EXPECT_EQ(*Load("/f?x=1", CacheType::None), "\uFEFF文\uFFFD");
    WebResDownloader::forceOriginForNonCache = false;
    Load("/f?x=1", CacheType::None);

    // The stamp is a count of whole seconds, put behind a second ? when the address has a query.
    // With the flag off, the second request goes out just as it was given.
    EXPECT_THAT(server.Requests().at(0).target, MatchesRegex(R"(/f\?x=1\?timestamp=[0-9]{10})"));
    EXPECT_EQ(server.Requests().at(1).target, "/f?x=1");
    ExpectNotCached("/f?x=1");
}

TEST_F(WebResources, TheTimeStampFollowsTheLocalWallClock) {
    // POSIX writes the offset with its sign reversed, so CST-8 lies 8 hours east of UTC and the
    // stamp must run 28800 seconds ahead of time(). The change of the variable takes effect
    // through tzset.
    setenv("TZ", "CST-8", 1);
    tzset();
    EXPECT_NEAR(std::stod(WebResDownloader::GetTimeStamp()), std::time(nullptr) + 8 * 3600, 60);
}

TEST_F(WebResources, TheMemoryCacheAnswersByAddressWhateverTheType) {
    server.Serve("/f", "");
    // The body is empty on purpose: the memory cache keeps an empty text as a result like any
    // other, whereas the file cache gives null for it.
    const auto first = Load("/f", CacheType::Memory);

    EXPECT_EQ(*first, "");
    EXPECT_EQ(Load("/f", CacheType::Memory), first);
    EXPECT_EQ(WebResDownloader::Get<std::string>(server.Url("/f")), first);
    // The entry is found by address alone and is a text, so a request for a texture gets null and
    // no new download. The untyped call below hands out the stored text although it names Texture.
    EXPECT_EQ(Load<Texture>("/f", CacheType::Memory), nullptr);
    EXPECT_TRUE(
        WebResDownloader::LoadAsync(TypeOf<Texture>(), server.Url("/f")).Result().TryAs<std::string>());
    EXPECT_EQ(game.Logged().Count("[RemoteRes] load " + server.Url("/f") + " (from Memory)"), 2);
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_THAT(CachedFiles(), IsEmpty());
}

TEST_F(WebResources, TheFileCacheKeepsTheDecodedBodyUnderTheAddressThatWasAskedFor) {
    server.Serve("/real", "content");
    server.Misbehave("/a/f", {.redirectTo = "/real"});
    server.Misbehave("/real", {.gzip = true});

    EXPECT_EQ(*Load<Bytes>("/a/f?v=1"), engine::ToBytes("content"));

    EXPECT_EQ(server.Requests().back().headers.at("accept-encoding"), "gzip");
    // The file lies under the address that was asked for, not the one redirected to, and holds the
    // unpacked body. Otherwise the next load would miss it or read gzip bytes as content.
    EXPECT_EQ(FileManager::ReadText(StoragePath("/a/f?v=1")), "content");
    WebResDownloader::DeleteFileCache();
    EXPECT_THAT(CachedFiles(), IsEmpty());
    // Deleting the files leaves the memory entry in place, so Get still answers.
    EXPECT_NE(WebResDownloader::Get<Bytes>(server.Url("/a/f?v=1")), nullptr);
}

TEST_F(WebResources, AFileOfAnEarlierRunSparesTheNetwork) {
    // Written by hand to the place where a load would store it, this stands for what an earlier
    // run left behind.
    FileManager::WriteText(StoragePath("/f"), "stored");

    const auto first = Load("/f");

    EXPECT_EQ(*first, "stored");
    // The same object comes back without a second log line, so a file is read once and then served
    // from memory.
    EXPECT_EQ(Load("/f"), first);
    EXPECT_THAT(game.Logged().All(), ElementsAre("[RemoteRes] load " + server.Url("/f") + " (from File)"));
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(WebResources, AnEmptyBodyIsNoFileToCache) {
    server.Serve("/f", "");
    // Here an empty body gives null without an exception, and neither memory nor disk keeps an
    // entry.
    EXPECT_EQ(Load("/f"), nullptr);
    ExpectNotCached("/f");
}

TEST_F(WebResources, NoAddressReachesOutsideTheFileCache) {
    // These two files make the folders exist, so that the .. steps below could really be followed:
    // WebRes/host/../../secret would lead to the file written third. They are also the two files
    // counted at the end.
    FileManager::WriteText("WebRes/other", "");
    FileManager::WriteText(StoragePath("/other"), "");
    FileManager::WriteText("secret", "mine");
    server.Misbehave("/", {.content = "theirs"});

    for (const char* path :
         {"/../../secret", "/../../planted", "/a?/../../../planted", "/a#/../../../planted"}) {
        EXPECT_EQ(*Load(path), "theirs") << path;
        // The address is refused a file but not the load: the body comes from the server and stays
        // in memory.
        EXPECT_NE(WebResDownloader::Get<std::string>(server.Url(path)), nullptr);
    }
    // The length is given because a string built from a plain literal would end at the zero byte.
    Load(std::string("/..\0/x", 6));
    // An address with the file scheme must fail even though the file exists and could be read.
    const std::string local = "file://" + FileManager::PersistentPath() + "/secret";
    EXPECT_THAT([&] { game.Await(WebResDownloader::LoadAsync<Bytes>(local)); }, Fails<IoError>());

    EXPECT_EQ(FileManager::ReadText("secret"), "mine");
    EXPECT_FALSE(FileManager::HasFile("planted"));
    EXPECT_EQ(CachedFiles().size(), 2u);
}

TEST_F(WebResources, AnErrorStatusFailsOrWarns) {
    const std::string message = "[WebResDownloader] Http error in load " + server.Url("/f") + ", code: ";
    // A status with a known name is reported by that name, as 404 is here; 599 has none and
    // appears as a number.
    EXPECT_THAT([&] { Load("/f"); }, Fails(message + "NotFound"));

    server.Misbehave("/f", {.status = 599});
    // With allowFail an error status gives null and a log entry instead of an exception, for
    // either kind of cache.
    EXPECT_EQ(Load("/f", CacheType::File, true), nullptr);
    EXPECT_EQ(Load("/f", CacheType::Memory, true), nullptr);
    EXPECT_EQ(game.Logged().Count(message + "599"), 2);
    ExpectNotCached("/f");
}

TEST_F(WebResources, ABodyCutShortAlwaysFailsAndIsNeverCached) {
    server.Serve("/f", "0123456789");
    // allowFail is on and the loads still have to throw: it covers an error status, not a broken
    // transfer. The gzip body can be cut as late as byte 22 because its header and trailer alone
    // take 18 bytes.
    for (const test::Quirk& quirk : {test::Quirk{.cutAt = 9}, {.resetAt = 5}, {.gzip = true, .cutAt = 22}}) {
        // Drops the quirk of the round before, so that each one is tried by itself.
        server.Behave();
        server.Misbehave("/f", quirk);
        EXPECT_THAT([&] { Load("/f", CacheType::File, true); }, Fails<IoError>(server.Url("/f")));
        ExpectNotCached("/f");
    }
}

TEST_F(WebResources, AStalledBodyIsHandedToNoOneAndFailsWhenTheConnectionDies) {
    server.Serve("/f", "0123456789");
    server.Misbehave("/f", {.stallAt = 4});

    const Task<std::shared_ptr<std::string>> load =
        WebResDownloader::LoadAsync<std::string>(server.Url("/f"), CacheType::File, true);
    // Waits until the request has arrived and then steps on, which gives the 4 bytes sent time to
    // come in. The task must still be open after that, as a part of the body is no result.
    game.StepUntil([&] { return server.RequestCount() == 1; });
    game.Step(30);
    EXPECT_FALSE(load.IsDone());

    // Ends the stalled connection; without this the load would have no reason to finish.
    server.Stop();
    EXPECT_THAT([&] { game.Await(load); }, Fails<IoError>(server.Url("/f")));
    ExpectNotCached("/f");
}

TEST_F(WebResources, AnAddressThatTheFileCacheCannotHoldIsStillLoaded) {
    server.Misbehave("/", {.content = "body"});

    // "/" names no file. "/d" is stored as a file, so "/d/f" finds no folder to go into; "/e/f"
    // makes e a folder, so "/e" cannot become a file. That makes three warnings and two files.
    for (const char* path : {"/", "/d", "/d/f", "/e/f", "/e"}) {
        EXPECT_EQ(*Load(path), "body") << path;
        EXPECT_EQ(*WebResDownloader::Get<std::string>(server.Url(path)), "body") << path;
    }
    EXPECT_EQ(server.RequestCount(), 5);
    EXPECT_EQ(game.Logged().Count("[RemoteRes] cannot cache"), 3);
    EXPECT_EQ(CachedFiles().size(), 2u);
}

TEST_F(WebResources, ImagesBecomeTexturesAndSprites) {
    ServePicture("/t");
    ServePicture("/s");

    EXPECT_EQ(Load<Texture>("/t")->Pixels(), Picture());
    const auto sprite = Load<Sprite>("/s");
    EXPECT_EQ(sprite->GetTexture()->Pixels(), Picture());
    // A sprite covers the whole picture, with its pivot at the origin and 100 pixels to the unit.
    EXPECT_EQ(sprite->Area(), (Rect{0, 0, 3, 5}));
    EXPECT_EQ(sprite->Pivot(), Vec2(0));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
}

TEST_F(WebResources, APageInPlaceOfAnImageDoesNotSpoilTheAddress) {
    ServePicture("/t");
    // The last argument limits the page to the first two requests, so the third gets the real
    // picture.
    server.Misbehave("/t", {.content = "<html>Please sign in</html>"}, 2);

    // What cannot be decoded turns into a texture of 2 by 2. Had it been cached, the next load
    // would not reach the server, and the last one would not see the picture.
    EXPECT_EQ(Load<Texture>("/t")->Size(), Vec2(2));
    EXPECT_EQ(Load<Sprite>("/t", CacheType::Memory)->Area().Size(), Vec2(2));
    ExpectNotCached("/t");
    EXPECT_EQ(Load<Texture>("/t")->Pixels(), Picture());
}

TEST_F(WebResources, PicturesThatCannotBeShownBecomeTheSmallTextureWithoutAWord) {
    Bytes huge = EncodePng(Picture());
    // The signature, the chunk length and the chunk tag take 16 bytes; then come width and height
    // as big-endian numbers. Setting their top bytes turns the width 3 into 0x01000003, which is
    // 16777219.
    huge[16] = huge[20] = 0x01;  // declares more than 16 million pixels a side
    server.Serve("/huge.png", std::string(engine::AsText(huge)));
    // The literal needs its s suffix, because the image contains zero bytes and would otherwise
    // end at the first.
    server.Serve(
        "/a.gif",
        "GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02L\x01\x00;"s);
    const Bytes photo = engine::ReadFile(test::SourceFolder() / "tests/engine/media/files/photo.jpg");
    server.Serve("/cut.jpg", std::string(engine::AsText(photo).substr(0, photo.size() / 2)));

    for (const char* path : {"/huge.png", "/a.gif", "/cut.jpg"}) {
        EXPECT_EQ(Load<Texture>(path, CacheType::Memory)->Size(), Vec2(2)) << path;
        EXPECT_EQ(Load<Sprite>(path, CacheType::None)->Area().Size(), Vec2(2)) << path;
    }
    // A sum of zero means that none of the three messages was logged.
    EXPECT_EQ(game.Logged().Count("largest texture") + game.Logged().Count("neither PNG") +
                  game.Logged().Count("ends early"),
              0);
}

TEST_F(WebResources, AWavFileBecomesAClipOfItsLeftChannel) {
    // The frames are (16384, 1) and (-16384, 1), so a clip with any trace of the right channel
    // would not equal 0.5 and -0.5. The upper-case ending must be recognised as well.
    server.Serve("/a.WAV", test::WavFile(test::FormatChunk(2) + test::DataChunk({16384, 1, -16384, 1})));

    const auto clip = Load<AudioClip>("/a.WAV");

    EXPECT_EQ(clip->Name(), "audioClipName");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Rate(), 22050);
    EXPECT_EQ(std::vector(clip->Samples().begin(), clip->Samples().end()), (std::vector{0.5f, -0.5f}));
}

TEST_F(WebResources, WhatCannotBeConvertedFailsAndIsNotCached) {
    server.Misbehave("/", {.content = "noise"});
    // The kind of sound is judged by how the address ends, so "/a.wav?v=1" is unknown. Plain
    // "/a.wav" gets as far as the reader, which then refuses the noise.
    const std::pair<std::string, std::string> sounds[] = {{"/a.mp3", "unsupport audioType: MPEG"},
                                                          {"/a.ogg", "unsupport audioType: OGGVORBIS"},
                                                          {"/a.wav?v=1", "unsupport audioType: UNKNOWN"},
                                                          {"/a.wav", "[Wav]"}};
    for (const auto& [path, message] : sounds) {
        EXPECT_THAT([&] { Load<AudioClip>(path); }, Fails(message));
        ExpectNotCached(path);
    }
    EXPECT_THAT([&] { Load<int>("/a"); }, Fails("[RemoteRes] Load: unsupported return type: int32"));
    EXPECT_THAT([&] { Load("/a", CacheType{3}); }, Fails("shoud not reach here"));
}

TEST_F(WebResources, AListLoadsAllAtOnceAndOneFailureStopsNoOther) {
    server.Serve("/b", "b");
    const auto loading = WebResDownloader::LoadListAsync<std::string>({server.Url("/a"), server.Url("/b")});
    // Both loads are logged before anything is awaited, so the second does not wait for the first.
    EXPECT_EQ(game.Logged().Count("(from Network)"), 2);

    EXPECT_THAT([&] { game.Await(loading); }, Fails("/a, code: NotFound"));
    // The list fails as a whole, yet by then /b has been loaded and can be had from memory.
    EXPECT_EQ(*WebResDownloader::Get<std::string>(server.Url("/b")), "b");
}

}  // namespace
}  // namespace overture
