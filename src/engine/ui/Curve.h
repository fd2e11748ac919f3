#pragma once

#include <vector>

#include "engine/reflect/Value.h"

namespace overture::engine {

/// A smooth function through keys: cubic between two keys, and level before the first and after the last.
class Curve {
public:
    struct Key {
        static void Describe(TypeBuilder<Key>& type);

        float time = 0, value = 0;
        /// The slopes at which the curve arrives and leaves. Flat ones ease in and out.
        float slopeIn = 0, slopeOut = 0;
    };

    static void Describe(TypeBuilder<Curve>& type);

    Curve() = default;
    /// Throws `ArgumentError` unless the times rise.
    explicit Curve(std::vector<Key> keys);

    /// 0 without keys.
    float Evaluate(float time) const;
    /// The time of the last key, or 0.
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    void Validate() const;

    std::vector<Key> keys_;
};

}  // namespace overture::engine
