#include "support/Nginx.h"

#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/base/Error.h"

namespace overture::test {
namespace {

// One process without workers stays the user who started it, root or not, and so can read that user's
// folders. Every path that nginx writes to by default is moved below its prefix.
constexpr const char* kConfiguration = R"(
daemon off;
master_process off;
pid nginx.pid;
events {{}}
http {{
    access_log off;
    sendfile on;
    client_body_temp_path scratch;
    proxy_temp_path scratch;
    fastcgi_temp_path scratch;
    uwsgi_temp_path scratch;
    scgi_temp_path scratch;
    server {{
        listen 127.0.0.1:{};
        root "{}";
    }}
}}
)";

int FreePort() {
    const engine::FileDescriptor probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "a socket");
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(probe.Get(), generic, size) != 0 || getsockname(probe.Get(), generic, &size) != 0) {
        engine::ThrowSystemError("find", "a free port");
    }
    return ntohs(address.sin_port);
}

}  // namespace

Nginx::Nginx(const Path& root) {
    // Another test may take the port before nginx does.
    for (int tries = 0; tries < 3; ++tries) {
        if (TryStart(root)) return;
    }
    throw Error("nginx ended with status {}: {}", process_->Wait(), process_->Output());
}

bool Nginx::TryStart(const Path& root) {
    const int port = FreePort();
    url_ = fmt::format("http://127.0.0.1:{}", port);
    engine::ReplaceFile(folder_ / "nginx.conf", fmt::format(kConfiguration, port, root.native()));
    process_.emplace(
        std::vector<std::string>{"/usr/sbin/nginx", "-p", folder_.Get(), "-c", "nginx.conf", "-e", "stderr"});

    // It writes this file once it listens.
    while (!engine::IsFile(folder_ / "nginx.pid")) {
        if (process_->HasEnded()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace overture::test
