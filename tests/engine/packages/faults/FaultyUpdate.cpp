// faulty_update GAME DATA URL kill|full STEP
//
// Updates the package once. Every call that changes a file is a step. At the given one the process is killed,
// or the disk is full from there on; a write then gets half of its bytes out first.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/packages/Packages.h"
#include "support/Publisher.h"
#include "support/TestGame.h"

namespace {

std::atomic<bool> armed = false;
std::atomic<int> stepsLeft = 0;
bool kills = false;

/// Counts a step, and says whether it is the faulty one or a later one.
bool Strikes() {
    return armed && stepsLeft-- <= 0;
}

int Fail() {
    if (kills) kill(getpid(), SIGKILL);
    errno = ENOSPC;
    return -1;
}

bool IsDataFile(int descriptor) {
    struct stat status{};
    return descriptor > STDERR_FILENO && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

void Update(overture::test::TestGame& game, const std::string& url) {
    using namespace overture::engine;
    constexpr Seconds kTimeout{60};
    Packages::Initialize();
    Package& package = Packages::Create(overture::test::Publisher::kPackage);
    game.Await(package.Initialize(overture::test::HostAt(url)));
    game.Await(package.UpdateManifest(game.Await(package.RequestVersion(true, kTimeout)), true, kTimeout));
    game.Await(package.CreateDownloader({}).run({}));
}

}  // namespace

// These take the place of the C library's, for the engine's library too.
extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
    if (!IsDataFile(descriptor) || !Strikes()) return syscall(SYS_write, descriptor, bytes, count);
    syscall(SYS_write, descriptor, bytes, count / 2);
    return Fail();
}

int fdatasync(int descriptor) {
    return Strikes() ? Fail() : static_cast<int>(syscall(SYS_fdatasync, descriptor));
}

int rename(const char* from, const char* to) noexcept {
    return Strikes() ? Fail() : renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int unlink(const char* path) noexcept {
    return kills && Strikes() ? Fail() : unlinkat(AT_FDCWD, path, 0);
}
}

int main(int count, char** words) {
    if (count != 6) return 2;
    overture::test::TestGame game({.system = {.gameFolder = words[1], .persistentFolder = words[2]}});
    kills = std::string_view(words[4]) == "kill";
    stepsLeft = std::stoi(words[5]);

    armed = true;
    overture::Log::Guard([&] { Update(game, words[3]); });
    armed = false;
    if (stepsLeft >= 0) std::puts("the fault never struck");
}
