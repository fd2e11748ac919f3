/*
 * Sends WebRequests to a local test server, to a TLS server with a self-signed certificate and to
 * local files, and checks the response the caller gets. Send and Get start a request and let the
 * game await it through a coroutine that also checks the thread it resumes on. Faults are set on
 * the test server path by path before a request goes out, and what the server recorded shows what
 * was really sent.
 */
#include <cstdlib>

#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "engine/net/WebRequest.h"
#include "support/Process.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using ::testing::HasSubstr;

/// A real TLS server on a free loopback port. Its certificate is right for that address, but signed by
/// itself.
class SelfSignedServer {
public:
    SelfSignedServer() {
        const Path key = folder_ / "key.pem";
        test::RunProgram({"openssl", "req", "-x509", "-newkey", "ed25519", "-noenc", "-subj", "/CN=test",
                          "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", Certificate()});
        // Started only now because it reads the key and certificate written above. It is declared
        // after the folder, so the process is destroyed before the files it uses.
        process_.emplace(std::vector<std::string>{"openssl", "s_server", "-www", "-accept", "127.0.0.1:0",
                                                  "-key", key, "-cert", Certificate()});
        // The server was given port 0, so the address it prints after this word is the only place
        // where the chosen port can be learnt.
        constexpr std::string_view kBeforeAddress = "ACCEPT ";
        process_->WaitForOutput(kBeforeAddress);
        const std::string output = process_->Output();
        url_ = fmt::format("https://{}/",
                           Trim(output.substr(output.find(kBeforeAddress) + kBeforeAddress.size())));
    }

    Path Certificate() const { return folder_ / "certificate.pem"; }
    const std::string& Url() const { return url_; }

private:
    test::TemporaryFolder folder_;
    std::optional<test::Process> process_;
    std::string url_;
};

class WebRequests : public ::testing::Test {
protected:
    WebRequests() { server.Serve("/a", content); }

    WebResponse Send(HttpRequest request) {
        return game.Await(Resumed(WebRequest::Send(std::move(request))));
    }
    WebResponse Get(const std::string& location) { return game.Await(Resumed(WebRequest::Get(location))); }

    /// Whatever thread finished the transfer, the caller goes on on the main thread.
    static Task<WebResponse> Resumed(WebRequest request) {
        // The request was taken by value and so lives in the coroutine's frame for as long as the
        // wait lasts.
        WebResponse response = co_await request.Response();
        EXPECT_TRUE(IsMainThread());
        co_return response;
    }

    const std::string content = std::string(2000, 'x') + "end";
    // Members are destroyed in reverse order, so the game ends while the server is still there.
    test::TestServer server;
    test::TestGame game;
};

TEST_F(WebRequests, PostCarriesItsHeadersAndEveryByteOfItsBody) {
    // The explicit length of 3 keeps the zero byte and what follows it. The empty body checks that
    // a body without bytes still makes the request a POST.
    for (const std::string& body : {std::string("a\0b", 3), std::string()}) {
        const WebResponse response = Send(
            {.url = server.Url("/a?x=1?y"), .body = ToBytes(body), .headers = {{"Content-Type", "a/b"}}});

        ASSERT_TRUE(response.Succeeded());
        EXPECT_EQ(response.Text(), content);
        // 2000 times x and the 3 letters of "end" make 2003. The name is looked up without regard
        // to case.
        EXPECT_EQ(response.Header("content-LENGTH"), "2003");
        const test::ServedRequest seen = server.Requests().back();
        EXPECT_EQ(seen.method + " " + seen.target, "POST /a?x=1?y");
        EXPECT_EQ(seen.body, body);
        EXPECT_EQ(seen.headers.at("content-type"), "a/b");
    }
}

TEST_F(WebRequests, ARequestLeavesNothingOfItsOwnToTheNext) {
    // One after another, they take turns at the same handle.
    const WebResponse posted = Send({.url = server.Url("/a"),
                                     .body = ToBytes("x"),
                                     .headers = {{"X-Once", "1"}},
                                     .acceptGzip = true,
                                     .rangeStart = 5});
    // Makes sure that the header was sent the first time; otherwise its absence later would prove
    // nothing.
    ASSERT_EQ(server.Requests().back().headers.count("x-once"), 1U) << posted.ErrorText();
    ASSERT_TRUE(Send({.url = server.Url("/a")}).Succeeded());

    const test::ServedRequest seen = server.Requests().back();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.body, "");
    for (const char* header : {"x-once", "range", "accept-encoding", "content-type"}) {
        EXPECT_FALSE(seen.headers.contains(header)) << header;
    }
    // One connection for both requests shows that the second did reuse what the first had left.
    EXPECT_EQ(server.Requests().front().connection, seen.connection);
}

TEST_F(WebRequests, FollowsRedirectsDecodesGzipAndEscapesTheAddress) {
    server.Misbehave("/旧 a", {.redirectTo = "/a"});
    server.Misbehave("/a", {.gzip = true});

    const WebResponse response = Get(server.Url("/旧 a"));

    EXPECT_EQ(response.Text(), content);
    // This is the length as transferred. The repeated letter lets 2003 bytes shrink to under 100,
    // while the text above is the decoded whole.
    EXPECT_LT(response.contentLength.value(), 100u);
    // Location belonged to the redirect, and only the headers of the final answer are kept.
    EXPECT_EQ(response.Header("Location"), std::nullopt);
}

TEST_F(WebRequests, AnErrorStatusIsAWholeAnswerButNoSuccess) {
    const WebResponse response = Get(server.Url("/missing"));

    EXPECT_TRUE(response.outcome.IsComplete());
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.ErrorText(), "HTTP 404 NotFound");
}

TEST_F(WebRequests, ABrokenTransferGivesAnErrorAndNothingOfTheAnswer) {
    // The answer breaks off at its start, in the middle, by a reset, within gzip data or through a
    // damaged gzip byte. The last quirk redirects the path to itself, which never leads to an
    // answer.
    const test::Quirk quirks[] = {
        {.cutAt = 0},
        {.cutAt = 1000},
        {.resetAt = 1000},
        {.gzip = true, .cutAt = 20},
        {.gzip = true, .corruptAt = 3},
        {.redirectTo = "/a"},
    };
    for (const test::Quirk& quirk : quirks) {
        // The difference of the pointers is the quirk's index, which names the failing case.
        SCOPED_TRACE(&quirk - quirks);
        server.Behave();
        server.Misbehave("/a", quirk);

        const WebResponse response = Get(server.Url("/a"));

        EXPECT_EQ(response.outcome.end, TransferEnd::Broken);
        EXPECT_NE(response.ErrorText(), "");
        // Even where 1000 bytes had arrived before the break, the caller sees neither a status nor
        // a part of the body.
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(WebRequests, RefusesACertificateThatNobodyVouchesFor) {
    const SelfSignedServer impostor;
    // A client that trusts the certificate is served, so there is no other reason to fail.
    test::RunProgram(
        {"curl", "--fail", "--noproxy", "*", "--cacert", impostor.Certificate(), impostor.Url()});
    // The second way in is a redirect from plain HTTP, so the certificate has to be checked on
    // later hops as well.
    server.Misbehave("/a", {.redirectTo = impostor.Url()});

    for (const std::string& url : {impostor.Url(), server.Url("/a")}) {
        const WebResponse response = Get(url);
        EXPECT_EQ(response.outcome.end, TransferEnd::Broken) << url;
        EXPECT_THAT(response.ErrorText(), HasSubstr("self-signed certificate")) << url;
    }
}

TEST_F(WebRequests, ARedirectLeadsToNoOtherProtocol) {
    // Leaves host and port, so the ftp and gopher targets point at a server that is really
    // listening. If such a redirect were followed, the forged request could show up in its record.
    const std::string host = ReplaceAll(server.Url(), "http://", "");
    const std::pair<std::string, std::string> targets[] = {
        {"file", test::SourceFolder() / "CMakeLists.txt"},
        {"ftp", host + "/a"},
        // This one would let a server write whatever it likes to a port of the device.
        {"gopher", host + "/_GET%20/forged%20HTTP/1.0%0D%0A"},
    };
    for (const auto& [scheme, rest] : targets) {
        server.Misbehave("/a", {.redirectTo = scheme + "://" + rest}, 1);
        EXPECT_THAT(Send({.url = server.Url("/a"), .timeout = Seconds(30)}).ErrorText(),
                    HasSubstr(fmt::format("Protocol \"{}\"", scheme)));
    }
    EXPECT_EQ(server.RequestCount("/forged"), 0);
}

TEST_F(WebRequests, LoopbackIsNeverAskedOfAProxy) {
    test::TestServer proxy;
    setenv("http_proxy", proxy.Url().c_str(), 1);
    // An exemption set in the environment would keep loopback away from the proxy by itself and
    // hide what the client does.
    for (const char* name : {"no_proxy", "NO_PROXY"}) unsetenv(name);

    // The responses do not matter here, so it makes no difference whether the server listens on
    // the IPv6 address.
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"})
        Get(ReplaceAll(server.Url("/a"), "127.0.0.1", host));
    EXPECT_EQ(proxy.RequestCount(), 0);

    // The counter-check: the proxy is in force for other hosts. The reserved name does not
    // resolve, yet the request arrives because the proxy is asked instead.
    Get("http://elsewhere.invalid/a");
    EXPECT_EQ(proxy.RequestCount(), 1);
}

TEST_F(WebRequests, RecoversWhenTheServerComesBack) {
    EXPECT_TRUE(Get(server.Url("/a")).Succeeded());
    // Ends the server after a success, so the client cannot count on a connection it may have kept
    // from the first request.
    server.Stop();
    EXPECT_EQ(Get(server.Url("/a")).outcome.end, TransferEnd::Broken);
    server.Start();
    EXPECT_TRUE(Get(server.Url("/a")).Succeeded());
}

TEST_F(WebRequests, OnlyTheWholeTimeOutEndsASlowTransferThatKeepsMoving) {
    // 2003 bytes at 1000 a second take about 2 s. That is longer than the stall limit of 1.5 s,
    // but bytes keep coming, so only the limit on the whole transfer can end it.
    server.Misbehave("/a", {.bytesPerSecond = 1000});
    EXPECT_TRUE(Send({.url = server.Url("/a"), .stallTimeout = Seconds(1.5)}).Succeeded());
    EXPECT_EQ(Send({.url = server.Url("/a"), .timeout = Seconds(0.1)}).outcome.end, TransferEnd::TimedOut);
}

TEST_F(WebRequests, AStallTimesOutBeforeOrWithinTheBody) {
    // The first server sends nothing at all, the second stops 10 bytes into the body.
    for (const test::Quirk& quirk : {test::Quirk{.silent = true}, test::Quirk{.stallAt = 10}}) {
        server.Behave();
        server.Misbehave("/a", quirk);
        EXPECT_EQ(Send({.url = server.Url("/a"), .stallTimeout = Seconds(0.1)}).outcome.end,
                  TransferEnd::TimedOut);
    }
}

TEST_F(WebRequests, ReportsProgressAndCanBeAborted) {
    server.Misbehave("/a", {.stallAt = 1000});
    const WebRequest request = WebRequest::Get(server.Url("/a"));
    // 1000 of 2003 bytes are 0.4993, just between the two bounds, so progress is measured against
    // the stated length.
    game.StepUntil([&] { return request.Progress() > 0.499f; });
    EXPECT_LT(request.Progress(), 0.5f);

    request.Abort();

    // Read without another frame, so the outcome has to be there once Abort has returned.
    EXPECT_EQ(request.Response().Result().outcome.end, TransferEnd::Cancelled);
}

TEST_F(WebRequests, OnlyGetReadsLocalFiles) {
    const test::TemporaryFolder folder;
    const std::string root = folder.Get();
    ReplaceFile(folder / "a b#%41.txt", "local");

    // A plain path is taken literally: %41 stays as it is and # starts no fragment. The file URL
    // below is decoded once, so %23 becomes # and %2541 becomes %41.
    EXPECT_EQ(Get(root + "/a b#%41.txt").Text(), "local");
    EXPECT_EQ(Get("file://" + root + "/a b%23%2541.txt").Text(), "local");
    EXPECT_THAT(Get(root + "/missing").ErrorText(), HasSubstr("missing"));
    EXPECT_FALSE(Get(root).Succeeded());
    // An address that cannot be parsed throws from the call itself instead of giving a failed
    // response.
    EXPECT_THAT([] { WebRequest::Get("http://[bad"); }, test::Fails<ArgumentError>("invalid address"));

    // The first two name the very file that Get has just read, so it is Send that refuses them. An
    // empty address fails in the same way.
    for (const std::string& url :
         {"file://" + root + "/a%20b%23%2541.txt", root + "/a b#%41.txt", std::string()}) {
        EXPECT_EQ(Send({.url = url}).outcome.end, TransferEnd::Broken) << url;
    }
}

}  // namespace
}  // namespace overture::engine
