/*
 * Creates, shares and destroys the nodes behind counted references. Each constructor here that
 * makes a node goes through the private one, which stores the first share; copies add shares, and
 * a reference that ends gives one up. Whoever gives up the last share destroys the node, and its
 * memory goes back to the heap or, for an arena node, into a batch.
 */
#include "json/JsonRef.h"

#include <memory>

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"
#include "json/JsonData.h"
#include "json/NodeArena.h"

namespace overture {

JsonRef::JsonRef(double value) : JsonRef(new JsonData(value)) {}
JsonRef::JsonRef(std::int32_t value) : JsonRef(new JsonData(value)) {}
JsonRef::JsonRef(std::int64_t value) : JsonRef(new JsonData(value)) {}
JsonRef::JsonRef(std::string text) : JsonRef(new JsonData(std::move(text))) {}
JsonRef::JsonRef(const char* text) : JsonRef(new JsonData(text)) {}

JsonRef JsonRef::MakeFlag(bool value) {
    return JsonRef(new JsonData(value));
}

JsonRef JsonRef::New() {
    return JsonRef(new JsonData());
}

JsonRef JsonRef::Wrap(const Value& value) {
    if (value.IsNull()) return nullptr;
    // A value that already holds a reference yields another share of the same node, not a copy.
    if (const auto* node = value.TryAs<JsonRef>()) return *node;
    return JsonRef(new JsonData(value));
}

JsonRef::JsonRef(JsonData* node) noexcept : node_(node) {
    // Nobody else can see the node yet.
    node->shares_.store(1, std::memory_order_relaxed);
}

void JsonRef::Share(JsonData* node) noexcept {
    // Relaxed is enough: the reference being copied keeps the node alive, and nothing is published
    // here.
    node->shares_.fetch_add(1, std::memory_order_relaxed);
}

bool JsonRef::ReleaseShare(JsonData* node) noexcept {
    // The last share needs no atomic step, since no other holder is left to race with.
    return node->shares_.load(std::memory_order_acquire) == 1 ||
           node->shares_.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

void JsonRef::Unshare(JsonData* node) noexcept {
    if (!ReleaseShare(node)) return;
    ReleaseBatch batch;
    Destroy(node, batch);
}

void JsonRef::Destroy(JsonData* node, ReleaseBatch& batch) noexcept {
    node->Empty(batch);
    if (!node->inArena_) return delete node;
    std::destroy_at(node);
    batch.Release(node);
}

JsonRef JsonRef::operator[](std::string_view key) const {
    return (**this)[key];
}

JsonRef JsonRef::operator[](int position) const {
    return (**this)[position];
}

void JsonRef::ThrowNull() {
    throw NullValueError("[JsonData] a JSON null has no node");
}

}  // namespace overture
