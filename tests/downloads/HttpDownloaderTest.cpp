/*
 * Runs HttpDownloader against a local test server and checks the address it asks for, the bytes it
 * returns and the exceptions its tasks end with. The fixture serves one body at /f and passes the
 * same optional request to each call. The downloader fills that optional, so a test can abort a
 * transfer through it or see that none was begun.
 */
#include <ctime>

#include "downloads/HttpDownloader.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;

class OriginDownloads : public ::testing::Test {
protected:
    OriginDownloads() { server.Serve("/f", "content"); }

    Bytes Download(const std::string& url, bool forceOrigin = false) {
        return game.Await(HttpDownloader::RequestByOssAsync(url, forceOrigin, request));
    }

    test::TestServer server;
    test::TestGame game;
    std::optional<engine::WebRequest> request;
};

TEST_F(OriginDownloads, TheCacheBreakerIsAFileTimeAndARandomFraction) {
    EXPECT_EQ(Download(server.Url("/f?v=1"), true), engine::ToBytes("content"));
    Download(server.Url("/f?v=1"));

    // The stamp is appended with a ? of its own even after an existing query, so /f?v=1 becomes
    // /f?v=1?randomstamp=...
    const std::string target = server.Requests().at(0).target;
    ASSERT_THAT(target, ::testing::MatchesRegex(R"(/f\?v=1\?randomstamp=[0-9]{19}(\.[0-9]+)?(E-[0-9]+)?)"));
    constexpr double kSecondsFrom1601To1970 = 11'644'473'600;
    // A file time counts steps of 100 nanoseconds from 1601 and has 18 digits today; the 19th
    // digit already belongs to the random number. For example, 133000000000000000 / 1e7 is
    // 13300000000 seconds, which less the offset gives the Unix time 1655526400.
    const double ticks = std::stod(target.substr(target.rfind('=') + 1, 18));
    EXPECT_NEAR(ticks / 1e7 - kSecondsFrom1601To1970, std::time(nullptr), 60);
    EXPECT_EQ(server.Requests().at(1).target, "/f?v=1");
}

TEST_F(OriginDownloads, AFailureCarriesTheStatusAndTheAddress) {
    const std::string missing = server.Url("/missing");
    EXPECT_THAT([&] { Download(missing); },
                Fails<HttpDownloadException>("Code 404 : [" + missing + "] HTTP 404"));

    // The transfer breaks off after 3 of the 7 bytes, and such a failure carries code 0 in place
    // of an HTTP status.
    server.Misbehave("/f", {.cutAt = 3});
    EXPECT_THAT([&] { Download(server.Url("/f")); },
                ::testing::Throws<HttpDownloadException>(::testing::Field(&HttpDownloadException::code, 0)));
}

TEST_F(OriginDownloads, TheCallerCanAbortTheRequest) {
    server.Misbehave("/f", {.stallAt = 3});
    const Task<Bytes> download = HttpDownloader::RequestByOssAsync(server.Url("/f"), false, request);

    // value() throws on an empty optional, so the request must be there as soon as the call
    // returns, while the body is still stalled.
    request.value().Abort();

    EXPECT_THAT([&] { download.Result(); }, Fails<HttpDownloadException>("cancelled"));
}

TEST_F(OriginDownloads, ARequestThatCannotBeMadeIsLoggedAndFailsItsTask) {
    // A successful download first leaves a request behind, so the check for an empty one below
    // shows that the failing call cleared it.
    Download(server.Url("/f"));

    const Task<Bytes> download = HttpDownloader::RequestByOssAsync("http://[bad", false, request);

    EXPECT_THAT([&] { download.Result(); }, Fails<ArgumentError>("http://[bad"));
    EXPECT_FALSE(request);
    EXPECT_EQ(game.Logged().Errors().size(), 1u);
}

}  // namespace
}  // namespace overture
