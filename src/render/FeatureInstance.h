#pragma once

#include <memory>

#include "engine/base/Error.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {

/// Gives a render feature's class its `Instance`, through which game code switches it. Main thread only.
template <class Feature>
class FeatureInstance {
public:
    /// The feature of this class that was created last, even if the pipeline has dropped it since.
    /// Null before the first.
    static const std::shared_ptr<Feature>& Instance() { return instance_; }

    /// The same, for those who cannot do without. Throws `NullValueError` in place of null.
    static Feature& RequiredInstance() {
        if (!instance_) throw NullValueError("the renderer's settings list no {}", TypeOf<Feature>().Name());
        return *instance_;
    }

protected:
    void BecomeInstance() {
        instance_ = std::static_pointer_cast<Feature>(static_cast<Feature*>(this)->shared_from_this());
    }

private:
    static inline std::shared_ptr<Feature> instance_;
};

}  // namespace overture
