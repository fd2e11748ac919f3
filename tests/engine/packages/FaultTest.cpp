/*
 * Breaks an update from version 1 to version 2 at one step after another, and checks that a
 * restart presents one whole version and that an undisturbed update then ends with version 2. The
 * constructor fills the cache with version 1 and keeps a copy, from which UpdateWithFault starts
 * at each step. The fault comes from the test server or from a child process. A return of false
 * says that the steps have run out, which ends the loop of the test.
 */
#include <csignal>

#include "HostedPackage.h"
#include "support/Process.h"

namespace overture::test {
namespace {

using namespace engine;
using namespace testing;
using namespace std::chrono_literals;

// The four paths cover a file that stays the same, one that changes in content and size, one only
// in version 1 and one only in version 2, so a mix of versions shows.
const std::map<std::string, Publisher::Files> kVersions{
    {"1",
     {{"kept.bytes", Noise(500, 1)}, {"changed.bytes", Noise(500, 2)}, {"removed.bytes", Noise(500, 3)}}},
    {"2",
     {{"kept.bytes", Noise(500, 1)}, {"changed.bytes", Noise(40'000, 4)}, {"new/a.bytes", Noise(900, 5)}}},
};

struct Fault {
    std::string name;
    /// What the server does at an offset of a file. Empty for a fault of the device.
    std::function<Quirk(std::size_t offset)> quirk;
    /// How many offsets of each file to try, from its first byte to its last.
    std::size_t offsets = 0;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

/// A device that has version 1, and a server that has version 2.
class Faults : public HostedPackage, public WithParamInterface<Fault> {
protected:
    Faults() {
        publisher.Publish("1", kVersions.at("1"));
        RestartAndUpdate();
        std::filesystem::copy(Cache(), before.Get());

        const Manifest second = publisher.Publish("2", kVersions.at("2"));
        fetched = {"MainPackage.version", "MainPackage_2.manifest", BundleOf(second, "changed.bytes"),
                   BundleOf(second, "new/a.bytes")};
        after = {"saved.manifest", BundleOf(second, "kept.bytes"), fetched[2], fetched[3]};
    }

    /// Tries the update with the fault at that step, and says whether there is such a step.
    bool UpdateWithFault(std::size_t step) {
        // The folder goes first because std::filesystem::copy, without options, fails on a file
        // that already exists.
        RemoveFolder(Cache());
        std::filesystem::copy(before.Get(), Cache());
        return GetParam().quirk ? UpdateWithServerFault(step) : UpdateWithDeviceFault(step);
    }

    void ExpectContentOf(const std::string& version) {
        const Publisher::Files& files = kVersions.at(version);
        for (const char* path : {"kept.bytes", "changed.bytes", "removed.bytes", "new/a.bytes"}) {
            EXPECT_TRUE(Read(path) == (files.contains(path) ? files.at(path) : "(none)")) << path;
        }
    }

    std::set<std::string> after;

private:
    bool UpdateWithServerFault(std::size_t step) {
        const auto& [name, quirk, offsets] = GetParam();
        // The quotient picks the file and the remainder the offset: with 12 offsets, step 14 is
        // file 1 at 2/11 of its last offset, and step 48 is past the four files. Fewer than two
        // offsets would divide by zero here or below.
        if (step / offsets == fetched.size()) return false;
        const std::string& file = fetched[step / offsets];
        const std::size_t last = std::filesystem::file_size(publisher.ServerFolder() / file) - 1;
        server.Misbehave("/" + file, quirk(last * (step % offsets) / (offsets - 1)));

        const Seconds timeout = name == "stall" ? 100ms : kPatient;
        const auto update = [&] {
            Restart();
            UpdateManifest(timeout);
            Download({.retries = 0, .timeout = timeout});
        };
        // On a busy machine the short time-out may run out for an earlier file.
        EXPECT_THAT(update, Fails<IoError>("cannot download " + (timeout == kPatient ? file + ": " : "")));
        server.Behave();
        return true;
    }

    bool UpdateWithDeviceFault(std::size_t step) {
        // A process of its own, as SIGKILL would end the test too. It is given the same folders,
        // so the cache it leaves is the one examined afterwards.
        Process update({BuildFolder() / "bin/faulty_update", System::GameFolder(), System::PersistentFolder(),
                        server.Url(), GetParam().name, std::to_string(step)});
        const int status = update.Wait();
        if (update.Output() == "the fault never struck\n") return false;

        if (GetParam().name == "kill") {
            EXPECT_EQ(status, 128 + SIGKILL) << update.Output();
        } else {
            EXPECT_EQ(status, 0) << update.Output();
            EXPECT_THAT(update.Output(), HasSubstr("No space left on device"));
        }
        return true;
    }

    TemporaryFolder before;
    std::vector<std::string> fetched;
};

INSTANTIATE_TEST_SUITE_P(Update, Faults,
                         Values(Fault{"cut", [](std::size_t at) { return Quirk{.cutAt = at}; }, 12},
                                Fault{"reset", [](std::size_t at) { return Quirk{.resetAt = at}; }, 3},
                                Fault{"corrupt", [](std::size_t at) { return Quirk{.corruptAt = at}; }, 6},
                                Fault{"stall", [](std::size_t at) { return Quirk{.stallAt = at}; }, 2},
                                Fault{"status",
                                      [](std::size_t at) { return Quirk{.status = at == 0 ? 500 : 503}; }, 2},
                                Fault{"full"}, Fault{"kill"}),
                         PrintToStringParamName());

TEST_P(Faults, LeaveAWholeVersionAndTheNextRunEndsWithThePublishedOne) {
    std::size_t step = 0;
    for (; !HasFailure() && UpdateWithFault(step); ++step) {
        SCOPED_TRACE(fmt::format("after the fault at step {}", step));
        Restart();
        // Either version will do, but at() throws for another one, such as the empty version of a
        // package that has none.
        ExpectContentOf(Main().Version());

        UpdateManifest();
        Download({.retries = 0});
        ExpectContentOf("2");
        // The exact set, so a leftover partial file or the bundle of removed.bytes fails here.
        EXPECT_EQ(FilesIn(Cache()), after);
    }
    // The server faults pass with 2 offsets for 4 files, which are 8 steps. The device faults need
    // 2 × 2 for the bundles and 3 for the manifest, which are 7.
    EXPECT_GE(step, 7U)
        << "two bundles are written and renamed, and a manifest is written, synced and renamed";
}

}  // namespace
}  // namespace overture::test
