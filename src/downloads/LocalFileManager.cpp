/*
 * Keeps each key's bytes in a file named by the key's MD5 digest, below a folder that is made when
 * its path is first asked for. Reads go to the disk within the call, while saves pass through one
 * queue that a pool thread drains. A read made before a save's task has completed may therefore
 * still find the old file, or none.
 */
#include "downloads/LocalFileManager.h"

#include <mutex>
#include <queue>

#include "downloads/Md5Utils.h"
#include "engine/base/Error.h"
#include "engine/system/System.h"
#include "engine/task/ThreadPool.h"

namespace overture {
namespace {

struct Save {
    Path file;
    Bytes data;
    CompletionSource<> done;

    // A failed write ends in the task. If its exception left this method, the drain would stop
    // with `draining_` still true, and no later save would run.
    void Run() const {
        try {
            engine::ReplaceFile(file, data);
            done.Complete();
        } catch (...) {
            const auto failure = engine::FailureReport::Of(std::current_exception());
            done.Fail(Error("LocalFileManager SaveError {}", failure.FullText()));
        }
    }
};

/// Runs saves one after the other, on one pool thread at a time.
class SaveQueue {
public:
    void Add(Save save) {
        const std::lock_guard lock(mutex_);
        waiting_.push(std::move(save));
        if (!std::exchange(draining_, true)) engine::ThreadPool::Post([this] { Drain(); });
    }

private:
    void Drain() {
        while (const std::optional<Save> save = TakeNext()) save->Run();
    }

    std::optional<Save> TakeNext() {
        const std::lock_guard lock(mutex_);
        // The flag falls under the same lock that finds the queue empty, so a save added at that
        // moment is either taken here or posts a new drain.
        draining_ = !waiting_.empty();
        if (!draining_) return std::nullopt;
        Save next = std::move(waiting_.front());
        waiting_.pop();
        return next;
    }

    std::mutex mutex_;
    std::queue<Save> waiting_;
    bool draining_ = false;
};

Path FileOf(std::string_view key) {
    return fmt::format("{}/{}.data", LocalFileManager::rootPath(), Md5Utils::GenerateMD5(key));
}

}  // namespace

std::string& LocalFileManager::rootPath() {
    static std::string root = [] {
        const Path folder = engine::System::PersistentFolder() / "LocalFileData";
        engine::CreateFolder(folder);
        return folder.string();
    }();
    return root;
}

bool LocalFileManager::HasFile(std::string_view key) {
    return engine::IsFile(FileOf(key));
}

Bytes LocalFileManager::GetLocalFileData(std::string_view key) {
    return engine::ReadFile(FileOf(key));
}

Task<> LocalFileManager::SaveToLocalFileAsync(std::string_view key, Bytes data) {
    static SaveQueue queue;
    const CompletionSource<> done;
    queue.Add({FileOf(key), std::move(data), done});
    return done.GetTask();
}

}  // namespace overture
