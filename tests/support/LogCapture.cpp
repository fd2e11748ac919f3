/*
 * Subscribes to the log feed and keeps a copy of each message's text, with errors in a second list
 * too.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace overture::test {

LogCapture::LogCapture()
    : connection_(Log::Feed().Connect([this](const engine::LogMessage& message) {
          all_.emplace_back(message.text);
          // Relies on the order of LogKind: whatever ranks from Error upwards counts.
          if (message.kind >= engine::LogKind::Error) errors_.emplace_back(message.text);
      })) {}

LogCapture::~LogCapture() {
    Log::Feed().Disconnect(connection_);
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(
        all_, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace overture::test
