#pragma once

#include <string>

#include "engine/host/Host.h"

namespace overture::engine {

/// Sends a message from the host to the game. Any thread; those of one thread arrive in order.
///
/// At the start of the next frame, each component of the first active node of that name that describes the
/// method has it called, with the text if it takes one. A message that reaches nobody is logged and dropped.
void SendHostMessage(std::string node, std::string method, HostText text = std::nullopt);

}  // namespace overture::engine
