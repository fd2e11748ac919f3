#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace overture::engine {

/// What fails to draw fails again in every frame, so here each failure is logged once. Main thread only.
class FaultLog {
public:
    /// `subject` names what is left out of the picture.
    static void Report(std::string_view subject, const std::exception& failure);

    /// Calls the function, and reports its failure in place of passing it on. Tells whether it succeeded.
    template <class Function>
    static bool Guard(std::string_view subject, Function&& function) {
        try {
            std::forward<Function>(function)();
            return true;
        } catch (const std::exception& failure) {
            Report(subject, failure);
            return false;
        }
    }
};

}  // namespace overture::engine
