#pragma once

#include <cstdint>
#include <memory>

namespace overture::engine {

/// Something with one owner that others point at through a `Ref`.
///
/// An object can be destroyed before its memory is freed. From then on every `Ref` to it reads as absent,
/// while code that is still running inside it comes to no harm.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return *alive_; }
    /// Unique within the process, and never 0.
    std::int32_t InstanceId() const { return instanceId_; }

protected:
    Object();

    /// Makes every `Ref` to this object absent.
    void Expire() { *alive_ = false; }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<bool> alive_;
    std::int32_t instanceId_;
};

}  // namespace overture::engine
