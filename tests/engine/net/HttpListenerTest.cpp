/*
 * Sends raw bytes over loopback sockets to an HttpListener and checks its answers, its handling of
 * bad or silent clients and its end. Requests are handled on the main thread while the game steps,
 * so Exchange keeps the blocking client on a thread of its own. The listener is held in an
 * optional, which lets a test or the handler itself end it early.
 */
#include <csignal>
#include <future>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/MainThread.h"
#include "engine/net/HttpListener.h"
#include "engine/net/LocalAddress.h"
#include "engine/task/Clock.h"
#include "engine/task/MainQueue.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

using namespace std::chrono_literals;
using testing::AllOf, testing::EndsWith, testing::HasSubstr, testing::StartsWith;

/// A client that sends exactly the bytes it is given.
class RawClient {
public:
    RawClient(int port, std::string_view bytes) : socket_(socket(AF_INET, SOCK_STREAM, 0), "client") {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
        EXPECT_EQ(connect(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // A listener that refuses a request may close while bytes are still being sent.
        // MSG_NOSIGNAL turns the signal that would end the test process into an error of this
        // call.
        send(socket_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    // Closes one direction only: the listener sees the end of the input, and the answer can still
    // be read.
    void EndSending() const { shutdown(socket_.Get(), SHUT_WR); }

    std::string ReadAll() const {
        std::string answer;
        std::array<char, 4096> buffer{};
        // Zero means that the other side has closed and a negative count is an error. Both end the
        // loop and keep what has arrived.
        for (ssize_t count; (count = recv(socket_.Get(), buffer.data(), buffer.size(), 0)) > 0;) {
            answer.append(buffer.data(), count);
        }
        return answer;
    }

private:
    FileDescriptor socket_;
};

class Listening : public testing::Test {
protected:
    std::string Exchange(const std::string& bytes, bool endsSending = false) {
        // The references captured here stay valid because get() waits for the thread before the
        // function returns.
        auto answer = std::async(std::launch::async, [&] {
            const RawClient client(port, bytes);
            if (endsSending) client.EndSending();
            return client.ReadAll();
        });
        game.StepUntil([&] { return answer.wait_for(0s) == std::future_status::ready; });
        return answer.get();
    }

    HttpListener::Response Echo(const HttpListener::Request& request) {
        EXPECT_TRUE(IsMainThread());
        // Counts before the targets are looked at, so a request whose handling throws is counted
        // too.
        ++handled;
        if (request.target == "/fail") throw IoError("no disk");
        if (request.target == "/stop") listener.reset();
        return {.body = fmt::format("{} {} {}", request.method, request.target, request.body)};
    }

    test::TestGame game;
    int handled = 0;
    // Port 0 lets the system choose a free one. The port member below reads the choice, so it has
    // to be declared after the listener, and it stays usable once the listener is gone.
    std::optional<HttpListener> listener{std::in_place, "127.0.0.1", 0,
                                         [this](auto& sent) { return Echo(sent); }};
    const int port = listener->Port();
};

std::string Post(const std::string& headers, const std::string& body) {
    return fmt::format("POST / HTTP/1.1\r\n{}\r\n\r\n{}", headers, body);
}

TEST_F(Listening, AnswersEveryRequestAndGoesOnAfterBadOnes) {
    const std::string huge(HttpListener::kMaxBodySize + 1, 'x');
    const std::string form(20'000, 'f');
    std::string endlessHead = "GET / HTTP/1.1\r\n";
    while (endlessHead.size() < 200'000) endlessHead += "A: b\r\n";

    // Each ending is matched against the last bytes of the whole answer. The line break before
    // "GET //a%0A?b=c " pins the start of the body and shows that the target reaches the handler
    // undecoded.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"nonsense\r\n\r\n", 400, "malformed or too large"},
        {"GET /" + std::string(100'000, 'a'), 414, "malformed or too large"},
        {endlessHead, 400, "malformed or too large"},
        {Post("Content-Length: -1", ""), 400, "length is malformed"},
        {Post("Content-Length: 99999999999", "x"), 413, "bytes"},
        {Post(fmt::format("Content-Length: {}", huge.size()), huge), 413, "bytes"},
        {Post("Transfer-Encoding: chunked", fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", huge.size(), huge)), 413,
         "bytes"},
        {Post("Transfer-Encoding: chunked", "zz\r\n"), 400, "incomplete"},
        {"GET / HTTP/1.1\r\nRange: bytes=-900,70-80,5-1\r\n\r\n", 416, ""},
        {"GET /fail HTTP/1.1\r\n\r\n", 500, "IoError: no disk"},
        {"GET //a%0A?b=c HTTP/1.1\r\nRange: bytes=1-2\r\n\r\n", 200, "\r\nGET //a%0A?b=c "},
        {"PUT /p HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 200, "PUT /p "},
        {Post("Host: here", ""), 200, "POST / "},
        {Post("Transfer-Encoding: chunked", "1\r\na\r\n1\r\nb\r\n0\r\n\r\n"), 200, "POST / ab"},
        {Post("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 20000", form), 200, form},
    };
    for (const auto& [request, status, ending] : cases) {
        EXPECT_THAT(Exchange(request),
                    AllOf(StartsWith(fmt::format("HTTP/1.1 {}", status)), EndsWith(ending)))
            << request.substr(0, 80);
    }
    // Five requests answered with 200 and the one that fails with 500 reach the handler. The
    // others, the 416 included, are answered without it.
    EXPECT_EQ(handled, 6);
}

TEST_F(Listening, AnswersAClientThatHasClosedItsSendingSide) {
    EXPECT_THAT(Exchange(Post("Content-Length: 4", "done"), true), EndsWith("POST / done"));
    // Only 4 of the 9 declared bytes come before the end of the input.
    EXPECT_THAT(Exchange(Post("Content-Length: 9", "half"), true), EndsWith("incomplete"));
}

TEST_F(Listening, OutlastsSignalsThatInterruptItsThreads) {
    struct sigaction interrupt{};
    // The handler does nothing, and without SA_RESTART among the flags a blocking call that is
    // interrupted may return with EINTR, which the listener's threads have to survive.
    interrupt.sa_handler = [](int) {};
    sigaction(SIGUSR1, &interrupt, nullptr);

    for (int round = 0; round < 3; ++round) {
        ASSERT_THAT(Exchange("GET / HTTP/1.1\r\n\r\n"), EndsWith("GET / "));
        // Lists every thread of the process, so the listener's own get the signal too. The
        // exchange of the next round then shows that they still work.
        for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
            tgkill(getpid(), std::stoi(thread.path().filename()), SIGUSR1);
        }
    }
}

TEST_F(Listening, SilentClientsHoldUpNeitherOthersNorTheEnd) {
    const double start = Clock::RealNow();
    std::vector<RawClient> silent;
    // Twice as many clients as the limit on connections. Half of them send nothing and half stop
    // in the middle of a body; the vector keeps all their sockets open.
    for (std::size_t i = 0; i < 2 * HttpListener::kMaxConnections; ++i) {
        silent.emplace_back(port, i % 2 ? "" : Post("Content-Length: 9", "half"));
    }
    EXPECT_THAT(Exchange("GET / HTTP/1.1\r\n\r\n"), EndsWith("GET / "));
    listener.reset();
    EXPECT_LT(Clock::RealNow() - start, 8) << "something waited for a time-out";
}

TEST_F(Listening, DropsWaitingRequestsWhenItEnds) {
    const RawClient client(port, "GET / HTTP/1.1\r\n\r\n");
    // Waits without stepping, so the request is queued for the main thread but not yet handled
    // when the listener goes.
    ASSERT_TRUE(MainQueue::WaitForWork(60s));
    listener.reset();
    game.Step();
    EXPECT_EQ(handled, 0);
    EXPECT_THAT(client.ReadAll(), testing::Not(HasSubstr("200")));
}

TEST_F(Listening, MayBeEndedByItsOwnHandler) {
    Exchange("GET /stop HTTP/1.1\r\n\r\n");
    EXPECT_FALSE(listener);
}

TEST_F(Listening, DoesNotShareAPort) {
    EXPECT_THAT([&] { HttpListener("127.0.0.1", port, {}); }, test::Fails<IoError>("in use"));
    // 70'000 is above 65535, the highest port there is, and must not wrap round to another one.
    EXPECT_THAT([&] { HttpListener("127.0.0.1", 70'000, {}); }, test::Fails<IoError>("70000"));
}

TEST(LocalAddress, IsTheOneOnTheRoute) {
    // The result is this machine's own address on the way to the target, not the target itself.
    EXPECT_EQ(LocalAddressTowards("127.0.0.9"), "127.0.0.1");
    EXPECT_THROW(LocalAddressTowards("localhost"), FormatError);
}

}  // namespace
}  // namespace overture::engine
