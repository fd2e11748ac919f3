#pragma once

#include <string>

#include "engine/host/Host.h"
#include "engine/task/Task.h"

namespace overture {

/// WeChat, through the host, which also decides the form of every text. Main thread only.
///
/// The tasks fail as those of `NativeBridge` do, and in the editor with `InvalidOperationError`.
class WXService {
public:
    /// True in the editor.
    static bool IsWXAppInstalled();
    static Task<HostText> UserLoginAsync();

    /// Share a link or Base64 content. "TimeLine" is the moments feed and "HaoYou" a chat with a friend.
    static Task<> ShareTimeLineURLAsync(std::string args);
    static Task<> ShareHaoYouURLAsync(std::string args);
    static Task<> ShareTimeLineAsync(std::string base64);
    static Task<> ShareHaoYouAsync(std::string base64);
};

}  // namespace overture
