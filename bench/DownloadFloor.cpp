// The downloads' floor: libcurl's multi interface and OpenSSL's SHA-256, with nothing of ours in between.

#include "DownloadFloor.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "Harness.h"

namespace overture::bench {
namespace {

template <auto Free>
struct Deleter {
    void operator()(auto* handle) const { Free(handle); }
};
using Multi = std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>>;
using Easy = std::unique_ptr<CURL, Deleter<curl_easy_cleanup>>;

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

bool WriteAll(int file, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

/// Writes the bytes to a temporary file in the folder, synced first when asked, and renames it to `name` if
/// `accept` then agrees. False where it does not or a step fails, which leaves no temporary file.
template <class Accept>
bool WriteAndRename(const std::filesystem::path& folder, const std::string& name, const std::string& bytes,
                    bool sync, Accept accept) {
    const std::filesystem::path temporary = folder / (name + ".partial");
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes) && (!sync || fsync(descriptor) == 0);
    if (close(descriptor) != 0 || !written || !accept()) {
        unlink(temporary.c_str());
        return false;
    }
    return rename(temporary.c_str(), (folder / name).c_str()) == 0;
}

/// Whether the body, written to a temporary file, has the size and hash that were asked for, and so now
/// stands in the folder under its name.
bool Keep(const std::filesystem::path& folder, const FloorFile& file, const std::string& body) {
    return WriteAndRename(folder, file.name, body, false,
                          [&] { return body.size() == file.size && Sha256Hex(body) == file.sha256; });
}

/// Records that every file of the update is in the folder, as an update must before a later start may rely
/// on it: a list of the files, synced before it is renamed into place, so that a crash leaves either the
/// whole record or none.
bool RecordVersion(const std::filesystem::path& folder, std::span<const FloorFile> files) {
    std::string record;
    for (const FloorFile& file : files)
        record += fmt::format("{} {} {}\n", file.name, file.size, file.sha256);
    return WriteAndRename(folder, "version", record, true, [] { return true; });
}

/// Threads that keep the bodies handed to them, in the order they came.
class KeepingPool {
public:
    KeepingPool(std::filesystem::path folder, int threads) : folder_(std::move(folder)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
    }

    void Post(const FloorFile& file, std::string body) {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back({&file, std::move(body)});
        posted_.notify_one();
    }

    ~KeepingPool() { Finish(); }

    /// Waits until every body is kept or refused, and gives how many were refused.
    int Finish() {
        {
            const std::scoped_lock lock(mutex_);
            closing_ = true;
        }
        posted_.notify_all();
        threads_.clear();
        return refused_;
    }

private:
    struct Job {
        const FloorFile* file;
        std::string body;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            posted_.wait(lock, [&] { return closing_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            const bool kept = Keep(folder_, *job.file, job.body);
            lock.lock();
            if (!kept) ++refused_;
        }
    }

    const std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    int refused_ = 0;
    std::vector<std::jthread> threads_;
};

/// One easy handle and the file it is fetching.
struct Slot {
    Easy easy{curl_easy_init()};
    const FloorFile* file = nullptr;
    std::string body;
};

std::size_t Gather(char* data, std::size_t, std::size_t size, void* slot) {
    static_cast<Slot*>(slot)->body.append(data, size);
    return size;
}

}  // namespace

void FetchChecked(std::span<const FloorFile> files, const std::filesystem::path& folder, int connections,
                  int hashThreads) {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Require(initialised == CURLE_OK, "libcurl starts");
    std::filesystem::create_directories(folder);

    const Multi multi(curl_multi_init());
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(connections));
    KeepingPool pool(folder, hashThreads);
    std::vector<Slot> slots(std::min<std::size_t>(connections, files.size()));
    std::size_t next = 0;
    int running = 0, failed = 0;
    const auto start = [&](Slot& slot) {
        slot.file = &files[next++];
        slot.body = {};
        slot.body.reserve(slot.file->size);
        curl_easy_setopt(slot.easy.get(), CURLOPT_URL, slot.file->url.c_str());
        curl_multi_add_handle(multi.get(), slot.easy.get());
        ++running;
    };
    for (Slot& slot : slots) {
        curl_easy_setopt(slot.easy.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(slot.easy.get(), CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(slot.easy.get(), CURLOPT_WRITEFUNCTION, &Gather);
        curl_easy_setopt(slot.easy.get(), CURLOPT_WRITEDATA, &slot);
        curl_easy_setopt(slot.easy.get(), CURLOPT_PRIVATE, &slot);
        start(slot);
    }

    while (running > 0) {
        int stillRunning = 0;
        curl_multi_perform(multi.get(), &stillRunning);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const CURLcode result = message->data.result;
            Slot* slot = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &slot);
            curl_multi_remove_handle(multi.get(), slot->easy.get());
            --running;
            if (result == CURLE_OK) {
                pool.Post(*slot->file, std::move(slot->body));
            } else {
                ++failed;
            }
            if (next < files.size()) start(*slot);
        }
        if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    Require(failed == 0 && pool.Finish() == 0, "libcurl fetches and keeps every file");
    Require(RecordVersion(folder, files), "the floor records the version");
}

}  // namespace overture::bench
