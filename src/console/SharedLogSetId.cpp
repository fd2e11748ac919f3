#include "console/SharedLogSetId.h"

#include <atomic>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

namespace overture {

SharedLogSetId::SharedLogSetId(const Path& file, std::int32_t current) {
    if (file.has_parent_path()) engine::CreateFolder(file.parent_path());
    const engine::FileDescriptor opened(file, O_RDWR | O_CREAT);
    {
        // Two processes that both find the file new would both write their number.
        if (flock(opened.Get(), LOCK_EX) != 0) engine::ThrowSystemError("lock", file.native());
        const engine::ScopeExit unlock([&] { flock(opened.Get(), LOCK_UN); });
        if (opened.Size() < sizeof current) {
            opened.Write({reinterpret_cast<const std::uint8_t*>(&current), sizeof current});
        }
    }
    void* mapped = mmap(nullptr, sizeof current, PROT_READ | PROT_WRITE, MAP_SHARED, opened.Get(), 0);
    if (mapped == MAP_FAILED) engine::ThrowSystemError("map", file.native());
    number_.reset(static_cast<std::int32_t*>(mapped));
}

std::int32_t SharedLogSetId::Get() const {
    return std::atomic_ref(*number_).load(std::memory_order_acquire);
}

std::int32_t SharedLogSetId::MoveOn(std::int32_t from, std::int32_t to) {
    return std::atomic_ref(*number_).compare_exchange_strong(from, to, std::memory_order_acq_rel) ? to : from;
}

void SharedLogSetId::Unmap::operator()(std::int32_t* number) const {
    munmap(number, sizeof *number);
}

}  // namespace overture
