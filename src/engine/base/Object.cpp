/*
 * Gives each object an alive flag, lowered at the latest by its destructor, and the next number of
 * an atomic count.
 */
#include "engine/base/Object.h"

#include <atomic>

namespace overture::engine {
namespace {

std::atomic<std::int32_t> lastInstanceId = 0;

}  // namespace

Object::Object() : alive_(std::make_shared<bool>(true)), instanceId_(++lastInstanceId) {}

Object::~Object() {
    Expire();
}

}  // namespace overture::engine
