/*
 * Keeps the text of every reported failure for the whole run and logs a text only when it is new;
 * the same failure under another subject counts as new.
 */
#include "engine/gfx/FaultLog.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace overture::engine {

void FaultLog::Report(std::string_view subject, const std::exception& failure) {
    static std::set<std::string> reported;
    const auto [message, isNew] =
        reported.insert(fmt::format("[Render] drawing without \"{}\": {}", subject, failure.what()));
    if (isNew) Log::Write(LogKind::Error, *message);
}

}  // namespace overture::engine
